#include "dialogs/analysis/dlg_objetivos.h"

#include "app/core/document/documento.h"
#include "model/objetivos_area.h"
#include "platform/qt/hostedwidgets.h"
#include "platform/qt/kit/clic_pendiente.h"
#include "platform/qt/messagerunner.h"

namespace vardo {

// The click whose press left the DT min field, completed after a question
// asked on leaving it.
class CDialogoObjetivos::ClicPendiente : public kit::ClicPendiente {
 public:
  explicit ClicPendiente(CDialogoObjetivos& d) : kit::ClicPendiente(d, d, d.idDTMin_) {}
};

CDialogoObjetivos::CDialogoObjetivos(kit::Template t, const CDiagrama& modelo, int idDTMin,
                                     QWidget* parent)
    : kit::Dialog(std::move(t), parent), idDTMin_(idDTMin) {
  CopiarModeloCompleto(modelo_, modelo);
  OnFocusOut(idDTMin_, [this] { OnCambioDTMin(); });
}

bool CDialogoObjetivos::ModoDefinido() {
  return modelo_.m_serviciosVisibles != 0 && modelo_.GetNumServicios() > 0 &&
         modelo_.ServiciosCubrenProblema();
}

int CDialogoObjetivos::NumServicios() { return ModoDefinido() ? modelo_.GetNumServicios() : 2; }

void FijarTemperaturasPorDefecto(CDiagrama& d) {
  if (TemperaturaGenericaValida(d.m_tCalienteGenerico) &&
      TemperaturaGenericaValida(d.m_tFrioGenerico))
    return;
  d.CalcularObjetivos();
  FijarTemperaturasGenericas(d, d.m_temperaturas);
}

bool CDialogoObjetivos::ComprobarDTMin(Aviso aviso) {
  double dt = modelo_.m_dtMin;
  return LeerCampo(*this, idDTMin_, dt, RangoNumero::DTMin(), aviso);
}

void CDialogoObjetivos::OnCambioDTMin() {
  // The field left for "Cancelar": the dialog goes, nothing is taken or asked.
  if (FocoEnCancelar()) return;
  // Only a DT min typed other than the dialog's own is a change: a field
  // merely left asks nothing, whatever DT min did before the dialog opened.
  if (!Typed(idDTMin_)) return;
  const double anterior = modelo_.m_dtMin;
  double dt = anterior;
  if (!LeerCampo(*this, idDTMin_, dt, RangoNumero::DTMin(), Aviso::Ninguno)) return;
  if (dt == anterior) return;
  const ClicPendiente clic(*this);
  const bool definido = ModoDefinido();
  modelo_.SetDTMin(dt);
  const bool definidoAhora = ModoDefinido();
  if (definido && !definidoAhora) {
    if (AskYesNo(this, kPreguntaServiciosNoCubren) != Answer::Yes) {
      SetNumber(idDTMin_, anterior);
      modelo_.SetDTMin(anterior);
      return;
    }
    // The fields go over to the default utilities.
    MostrarPrimerServicio();
  } else if (!definido && definidoAhora) {
    MostrarPrimerServicio();
  }

  modelo_.CalcularObjetivos();
  const std::vector<double>& T = modelo_.m_temperaturas;
  if (!T.empty()) {
    // The limits for the new DT min; one that would lie at or below 0 K is
    // no temperature, and the utility is left unset.
    const TemperaturasGenericas g = DerivarTemperaturasGenericas(T, modelo_.m_dtMin);
    auto cumple = [](double limite, double t, bool frio) {
      if (!TemperaturaGenericaValida(limite)) return !TemperaturaGenericaValida(t);
      if (!TemperaturaGenericaValida(t)) return true;  // fixed from the limit when used
      return frio ? limite >= t : limite <= t;
    };
    const bool cumplen = cumple(g.caliente, modelo_.m_tCalienteGenerico, false) &&
                         cumple(g.frio, modelo_.m_tFrioGenerico, true);
    if (!cumplen && guardia_ == 0 && !definidoAhora) {
      guardia_ = 1;
      if (AskYesNo(this, kPreguntaServiciosViolan) == Answer::Yes) {
        modelo_.m_tCalienteGenerico = g.caliente;
        modelo_.m_tFrioGenerico = g.frio;
        MostrarPrimerServicio();
      }
      guardia_ = 0;
    }
  }
  Calcular(Aviso::Ninguno);
}

}  // namespace vardo
