/*
 * Builds the four-page stream sheet; every page is given the sheet's single DatosHojaCorrientes.
 * On "Aceptar" the sheet decides which added streams stay in the model. The caller's model is
 * replaced only when the sheet returns kIdOk.
 */
#include "dialogs/entry/dlg_corrientes.h"

#include <utility>
#include <vector>

#include "app/core/entry/corriente_edicion.h"
#include "app/qt/fabrica_dialogos_qt.h"

namespace vardo {

CCorrientesSheet::CCorrientesSheet(std::string caption, QWidget* parent, int primera)
    : kit::PropertySheet(std::move(caption), parent, primera) {
  AddPage(principal_);
  AddPage(entalpia_);
  AddPage(propiedades_);
  AddPage(costes_);
}

bool CCorrientesSheet::OnSheetOK() {
  CDiagrama& d = datos.m_diagrama;
  std::vector<std::int32_t> sinTocar;
  // Each entry of m_nuevas pairs a stream index with the form the stream was added in. An index
  // past the stream count is skipped. An unchanged stream is gathered for removal; a changed one
  // with a temperature that is not positive becomes current, is shown on page 0 and is refused.
  for (const auto& [i, forma] : datos.m_nuevas) {
    if (i >= d.GetNumCorrientes()) continue;
    const CCorriente& c = d.m_corrientes[static_cast<std::size_t>(i)];
    if (FormaGuardada(c) == forma) {
      sinTocar.push_back(i);
    } else if (!TemperaturasPositivas(c)) {
      datos.m_corriente = i;
      if (ActiveIndex() != 0 && !SetActivePage(0)) return false;
      principal_.RechazarTemperatura(i);
      return false;
    }
  }
  // Added at the end of the list, in order: the last goes first.
  for (auto it = sinTocar.rbegin(); it != sinTocar.rend(); ++it) d.BorrarCorriente(*it);
  datos.m_nuevas.clear();
  return true;
}

bool EjecutarCorrientes(QWidget* padre, DlgCorrientes& d) {
  CCorrientesSheet hoja(d.titulo, padre, d.pagina);
  hoja.datos.m_diagrama = d.modelo;
  hoja.datos.m_corriente = d.corriente;
  if (hoja.Run() != kit::kIdOk) return false;
  d.modelo = hoja.datos.m_diagrama;
  return true;
}

void RegistrarCorrientes(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgCorrientes>(&EjecutarCorrientes);
}

}  // namespace vardo
