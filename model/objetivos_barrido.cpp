/*
 * Evaluates the network targets at one DT min at a time, for a sweep over DT min. The problem
 * table, solved through the pool, is cached for the last DT min asked. The unit, area and capital
 * targets first write that DT min and the table's generic utility temperatures into the shared
 * diagram, so after them the diagram holds the last DT min given. The operating cost reads only
 * the table.
 */
#include "model/objetivos_barrido.h"

#include "model/constantes.h"

namespace vardo {

BarridoObjetivos::BarridoObjetivos(CDiagrama& d)
    : d_(d),
      proceso_(CorrientesConsideradas(d.m_corrientes, d.m_areas)),
      pool_(proceso_),
      area_(d, false) {}

// Only the last DT min is cached, and the comparison is exact: only the identical value reuses the
// table.
const TablaProblema& BarridoObjetivos::Tabla(double dt) {
  // The jump check of the charts asks for the same DT min again.
  if (!dtTabla_ || *dtTabla_ != dt) {
    tabla_ = pool_.Resolver(dt);
    dtTabla_ = dt;
  }
  return tabla_;
}

double BarridoObjetivos::CalienteMinimo(double dt) { return Tabla(dt).CalienteMinimo(); }
double BarridoObjetivos::FrioMinimo(double dt) { return Tabla(dt).FrioMinimo(); }
double BarridoObjetivos::TemperaturaPinch(double dt) {
  return Tabla(dt).TemperaturaPinch(d_.m_tPinch);
}

objetivos::Base BarridoObjetivos::Preparar(double dt) {
  const TablaProblema& t = Tabla(dt);
  d_.SetDTMin(dt);
  // An empty table leaves the diagram's generic temperatures as the previous DT min set them.
  if (!t.Vacia()) {
    const TemperaturasGenericas g = DerivarTemperaturasGenericas(t.T, dt);
    d_.m_tCalienteGenerico = g.caliente;
    d_.m_tFrioGenerico = g.frio;
  }
  objetivos::Base b;
  b.arriba = t.CalienteMinimo();
  b.abajo = t.FrioMinimo();
  return b;
}

std::int32_t BarridoObjetivos::NMinCambiadores(double dt) {
  const objetivos::Base b = Preparar(dt);
  // Half of DT min is passed as the shift, e.g. 10 gives 5, as the other target calls do with
  // m_dtMin / 2.0.
  return objetivos::Unidades(d_, b, TemperaturaPinch(dt), dt / 2.0);
}

double BarridoObjetivos::AreaMinima(double dt) {
  const objetivos::Base b = Preparar(dt);
  // Default film factors: the cost laws are not folded in here, unlike in the capital cost target.
  return area_.Area(d_, b, FactoresPelicula{});
}

double BarridoObjetivos::CosteInmovilizado(double dt) {
  const objetivos::Base b = Preparar(dt);
  return objetivos::CosteCapital(d_, b, area_, TemperaturaPinch(dt), dt / 2.0);
}

double BarridoObjetivos::CosteOperacion(double dt) {
  const TablaProblema& t = Tabla(dt);
  // Always prices with the generic heating and cooling costs, never with each utility's own price.
  return t.FrioMinimo() * d_.m_costeFrio + t.CalienteMinimo() * d_.m_costeCaliente;
}

}  // namespace vardo
