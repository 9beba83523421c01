/*
 * Builds and runs the two dialogs that come before the cost sweeps. The operating-cost dialog
 * binds the DT min range, the point count and the heating and cooling unit costs to the caller's
 * DlgCostesOperacion, and it runs through EjecutarSobreCopia. The total-cost dialog works on its
 * own full copy of the diagram. On that copy the user builds a chain of exchangers by hand, or
 * searches for loops and steps through them. On OK the dialog turns the chain into the diagram's
 * ring and computes the ring's minima, and EjecutarCostesTotales copies that diagram and the point
 * count back only then. Both runners are registered in the dialog factory under their data types.
 */
#include "dialogs/analysis/dlg_costes_variacion.h"

#include <QListWidget>

#include "app/core/analysis/anillos_dlg.h"
#include "app/core/document/documento.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/analysis/campos.h"
#include "dialogs/analysis/dlg_variacion.h"
#include "model/anillos.h"
#include "model/constantes.h"
#include "model/anillos.h"
#include "model/red.h"
#include "platform/qt/messagerunner.h"
#include "platform/qt/runneruiport.h"

namespace vardo {

namespace {

kit::Template PlantillaOperacion() {
  using namespace kit;
  using D = CCostesOperacionDlg;
  Template t{"Variación de los costes de operación", 256, 0, {}};
  // The value GrupoRangoDT returns for the range fields laid out at x 7 is the base for everything
  // below them, so moving or growing the range group moves the cost group and the buttons with it.
  const int y = GrupoRangoDT(t.controls, D::kIdInicial, D::kIdFinal, D::kIdPuntos, 7);
  auto& c = t.controls;
  // The costs stand in the range fields' column, their units in the
  // column of the range's "K".
  c.push_back(Group("Coste de Operación", 7, y + 6, 242, 46));
  c.push_back(Label("Coste de la calefacción:", 13, y + 21, 140, 8));
  c.push_back(Edit(D::kIdCalefaccion, 156, y + 19, 50, 12));
  c.push_back(Label("$/kW·año", 210, y + 21, 36, 8));
  c.push_back(Label("Coste de la refrigeración:", 13, y + 37, 140, 8));
  c.push_back(Edit(D::kIdRefrigeracion, 156, y + 35, 50, 12));
  c.push_back(Label("$/kW·año", 210, y + 37, 36, 8));
  BotonesAceptarCancelar(t, y + 58);
  return t;
}

kit::Template PlantillaTotales() {
  using namespace kit;
  using D = CCostesTotalesDlg;
  // Wide enough for the caption in a window frame's title bar.
  return Template{"Variación de los costes totales con el flujo de calor",
                  304,
                  175,
                  {
                      Label("Cambiadores en el diagrama", 7, 7, 126, 8),
                      List(D::kIdCambiadores, 7, 17, 126, 108),
                      Button(D::kIdAnadir, ">", 139, 32, 25, 14),
                      Button(D::kIdQuitar, "<", 139, 52, 25, 14),
                      Button(D::kIdVaciar, "<<", 139, 72, 25, 14),
                      Label("Cambiadores en el anillo o senda", 170, 7, 127, 8),
                      List(D::kIdAnillo, 170, 17, 127, 108),
                      Button(D::kIdSiguiente, "<", 170, 129, 25, 14, kDisabled),
                      Button(D::kIdBuscar, "Buscar", 207, 129, 52, 14),
                      Button(D::kIdAnterior, ">", 272, 129, 25, 14, kDisabled),
                      Label("Número de puntos de la gráfica:", 7, 152, 115, 8),
                      Edit(D::kIdPuntos, 122, 150, 32, 12),
                      Button(kIdOk, "Aceptar", 193, 154, 50, 14, kDefault | kDisabled),
                      Button(kIdCancel, "Cancelar", 247, 154, 50, 14),
                  }};
}

// "SG" for the generic utility, "S%d" for a defined one, the stream's number
// otherwise.
std::string EtiquetaLado(std::int32_t ref) {
  return ref == kRefGenerico ? std::string("SG") : EtiquetaCorriente(ref);
}

}  // namespace

// i is a zero-based index used unchecked into m_cambiadores, so it must lie in [0,
// GetNumCambiadores()). The text shows i + 1, so index 0 reads "1 - CC: …".
std::string LineaCambiadorCostes(const CDiagrama& d, std::int32_t i) {
  const CCambiador& c = d.m_cambiadores[static_cast<std::size_t>(i)];
  return std::to_string(i + 1) + " - CC: " + EtiquetaLado(c.ladoCaliente.ref) +
         ", CF: " + EtiquetaLado(c.ladoFrio.ref);
}

// ---------------------------------------------------------------- operating

CCostesOperacionDlg::CCostesOperacionDlg(DlgCostesOperacion& datos, QWidget* parent)
    : kit::Dialog(PlantillaOperacion(), parent), datos_(datos) {}

// Only the two DT limits carry a RangoNumero here. The points and the two costs are exchanged
// without bounds, unlike the loop dialog's 2..10000.
void CCostesOperacionDlg::DataExchange(kit::Exchange& dx) {
  // The range's limits are checked by the chart's command.
  TextoNumerico(dx, *this, kIdInicial, datos_.inicial, RangoNumero::DTMin());
  TextoNumerico(dx, *this, kIdFinal, datos_.final, RangoNumero::DTMin());
  dx.Int(kIdPuntos, datos_.puntos);
  TextoNumerico(dx, *this, kIdCalefaccion, datos_.costeCalefaccion);
  TextoNumerico(dx, *this, kIdRefrigeracion, datos_.costeRefrigeracion);
}

bool EjecutarCostesOperacion(QWidget* padre, DlgCostesOperacion& d) {
  return EjecutarSobreCopia<CCostesOperacionDlg>(padre, d);
}

// ---------------------------------------------------------------- loop

CCostesTotalesDlg::CCostesTotalesDlg(const CDiagrama& modelo, std::int32_t puntos, QWidget* parent)
    : kit::Dialog(PlantillaTotales(), parent), puntos_(puntos) {
  // The handlers below change only this copy. The caller's diagram is touched only by
  // EjecutarCostesTotales, and only after OK.
  CopiarModeloCompleto(modelo_, modelo);
  // Adds the exchanger selected on the left by its zero-based index, and does nothing when none is
  // selected (-1). OK turns on only when the result classifies the chain as a path (kLazoSenda) or
  // a loop (kLazoAnillo).
  OnClick(kIdAnadir, [this] {
    const int i = CurSel(kIdCambiadores);
    if (i < 0) return;
    const std::int32_t r = modelo_.AddCambiadorAnillo(i);
    Enable(kit::kIdOk, r == kLazoSenda || r == kLazoAnillo);
    Rellenar();
  });
  // Nodes hold exchanger numbers from 1, so nodos.back() - 1 is the last exchanger's index. It
  // goes back through the same AddCambiadorAnillo call, and OK is turned off whatever that call
  // returns. An empty chain does nothing.
  OnClick(kIdQuitar, [this] {
    const auto& nodos = modelo_.m_lazoEnCurso.nodos;
    if (nodos.empty()) return;
    modelo_.AddCambiadorAnillo(static_cast<std::int32_t>(nodos.back()) - 1);
    Enable(kit::kIdOk, false);
    Rellenar();
  });
  // After emptying there is no chain, so OK stays off until a new one is built or found.
  OnClick(kIdVaciar, [this] {
    modelo_.m_lazoEnCurso.Vaciar();
    Enable(kit::kIdOk, false);
    Rellenar();
  });
  // A chain found or stepped to can be taken as it is.
  OnClick(kIdBuscar, [this] {
    // OK follows the chain the search leaves in progress, through Completo. The message comes only
    // when m_lazos is empty afterwards.
    RunnerUiPort ui;
    BuscarAnillos(modelo_, ui);
    Enable(kit::kIdOk, Completo());
    Rellenar();
    if (modelo_.m_lazos.empty()) ShowMessage(this, kMsgBuscarSinAnillos, MsgIcon::Information);
  });
  // Both step buttons are enabled only when loops have been found (see Rellenar). After stepping,
  // OK is set by the new chain's classification.
  OnClick(kIdSiguiente, [this] {
    modelo_.AnilloSiguiente();
    Enable(kit::kIdOk, Completo());
    Rellenar();
  });
  OnClick(kIdAnterior, [this] {
    modelo_.AnilloAnterior();
    Enable(kit::kIdOk, Completo());
    Rellenar();
  });
}

// The point count is bounded to 2..10000 in both directions. OnOK goes on only if this exchange
// succeeds.
void CCostesTotalesDlg::DataExchange(kit::Exchange& dx) { dx.Int(kIdPuntos, puntos_, 2, 10000); }

// Looser than the add handler: any classification other than kLazoIncompleto enables OK.
bool CCostesTotalesDlg::Completo() const {
  return modelo_.m_lazoEnCurso.Clasificar(modelo_.m_cambiadores) != kLazoIncompleto;
}

void CCostesTotalesDlg::OnInit() {
  // The right-hand list only shows the chain, so nothing in it can be selected.
  Get<QListWidget>(kIdAnillo)->setSelectionMode(QAbstractItemView::NoSelection);
  Rellenar();
  SetCurSel(kIdCambiadores, 0);
  Enable(kit::kIdOk, Completo());
}

// Both lists are rebuilt from scratch after every change, so they always mirror modelo_. The left
// list has one line per exchanger, in index order.
void CCostesTotalesDlg::Rellenar() {
  // The exchanger chosen on the left stays chosen, so that it can be added
  // and taken out again.
  const int elegido = CurSel(kIdCambiadores);
  ResetContent(kIdCambiadores);
  ResetContent(kIdAnillo);
  for (std::int32_t i = 0; i < modelo_.GetNumCambiadores(); ++i)
    AddString(kIdCambiadores, LineaCambiadorCostes(modelo_, i));
  // Nodes are numbered from 1 and anything outside the exchangers is skipped. For example, nodes
  // {3, 1} list index 2 and then index 0, in chain order.
  for (std::uint32_t n : modelo_.m_lazoEnCurso.nodos) {
    const auto i = static_cast<std::int32_t>(n) - 1;
    if (i >= 0 && i < modelo_.GetNumCambiadores())
      AddString(kIdAnillo, LineaCambiadorCostes(modelo_, i));
  }
  // The left list keeps its length, so the old selection is normally still in range. The check
  // covers a list that shrank.
  if (elegido >= 0 && elegido < Count(kIdCambiadores)) SetCurSel(kIdCambiadores, elegido);
  const bool encontrados = HayAnillosEncontrados(modelo_);
  Enable(kIdSiguiente, encontrados);
  Enable(kIdAnterior, encontrados);
}

void CCostesTotalesDlg::OnOK() {
  // The number of points first, so that a refusal leaves the copy as it was.
  if (!UpdateData(true)) return;
  // Each step works on the ring set here, so the order matters. The ring is copied from the chain
  // in progress, then prepared, then the load is shifted, and only then are the minima computed.
  modelo_.m_anillo = CAnillo(static_cast<const CLazo&>(modelo_.m_lazoEnCurso));
  modelo_.PrepararAnillo();
  modelo_.DesplazarCargaAnillo();
  CalcularMinimosAnillo(modelo_, modelo_.m_anillo);
  End(kit::kIdOk);
}

// On Cancel, d is left as it was. On OK the whole dialog diagram replaces d.modelo, and the
// validated point count replaces d.puntos.
bool EjecutarCostesTotales(QWidget* padre, DlgCostesTotales& d) {
  CCostesTotalesDlg dlg(d.modelo, d.puntos, padre);
  if (dlg.Run() != kit::kIdOk) return false;
  CopiarModeloCompleto(d.modelo, dlg.Modelo());
  d.puntos = dlg.Puntos();
  return true;
}

void RegistrarCostesVariacion(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgCostesOperacion>(EjecutarCostesOperacion);
  fabrica.Registrar<DlgCostesTotales>(EjecutarCostesTotales);
}

}  // namespace vardo
