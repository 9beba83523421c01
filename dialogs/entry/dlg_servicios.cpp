/*
 * Builds the three-page general-utilities sheet: an add page with a table of utilities and a chart
 * of the selected one, a combine page with heating and cooling bar panels beside a grand composite
 * chart, and a costs page with cost coefficients and each utility's annual cost. Every page takes
 * a copy of the sheet's shared CDiagrama in OnSetActive, edits only that copy, and writes it back
 * in OnKillActive, and the add and costs pages write it back only when their table reads without a
 * refusal. Table and panel events reread the controls into the copy and refill them from it, so
 * the controls always show the model. EjecutarServicios runs the sheet over a model, and
 * RegistrarServicios hands it to the dialog factory.
 */
#include "dialogs/entry/dlg_servicios.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/core/charts/grafica.h"
#include "app/core/charts/graficas.h"
#include "app/core/entry/celda_numero.h"
#include "app/core/entry/servicios_generales.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "controls/grid/celdix.h"
#include "controls/scrollpanel/barrion.h"
#include "dialogs/entry/dlg_definir_servicio.h"
#include "dialogs/entry/ejecutar_modelo.h"
#include "platform/core/numtext.h"
#include "platform/qt/messagerunner.h"
#include "platform/qt/qt_dc.h"

namespace vardo {

namespace {

// Shorthands for converting between the model's std::string and Qt text, used wherever a cell is
// read or written.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Draws a chart filled by a builder into a paint area. The frame is given
// for the area as its dialog units measure on a 96-dpi screen with the
// 8-point dialog font (1.5 by 1.625 pixels a unit); it is scaled to the area
// as laid out here, so that the chart takes the same share of it.
void DibujarGrafica(QtDc& dc, CGrafica& g, const Rect& marco, const QWidget& area, int anchoDu,
                    int altoDu) {
  // Hundredths of a millimetre in one pixel at 96 dpi, about 26.46, since an inch is 2540
  // hundredths.
  constexpr double kCentesimasPorPixel = 2540.0 / 96.0;
  // The denominator is the reference frame width in hundredths of a millimetre. For example, 347
  // units give 347 × 1.5 × 26.46 ≈ 13771, and fx is the area's width over the dc's x scale divided
  // by that.
  const double fx = area.width() / dc.ScaleX() / (anchoDu * 1.5 * kCentesimasPorPixel);
  const double fy = area.height() / dc.ScaleY() / (altoDu * 1.625 * kCentesimasPorPixel);
  // lround rounds halves away from zero, and the frames passed in have negative bottoms, so the
  // sign is kept when scaling.
  auto x = [fx](std::int32_t v) { return static_cast<std::int32_t>(std::lround(v * fx)); };
  auto y = [fy](std::int32_t v) { return static_cast<std::int32_t>(std::lround(v * fy)); };
  g.marco = Rect{x(marco.left), y(marco.top), x(marco.right), y(marco.bottom)};
  g.SetTitulos("", "", "");
  g.Recalcular();
  g.Dibujar(dc, false);
}

// Asked by OnAjustar when fitting is switched on and the fitted change is not accepted; answering
// Yes sets every utility's load to 0.
constexpr const char* kPreguntaAjuste =
    "En su configuración actual, la curva de servicios no se ajusta a la de proceso.\n\n"
    "Para conseguir que se ajusten, deberá reducir la entalpía suministrada por uno o más "
    "servicios.\n\n¿Desea establecer la entalpía de todos los servicios a 0?";
// Shown by FilasFijas whenever rows are added to or deleted from the costs table, or a paste runs
// past the number of utilities.
constexpr const char* kFilasFijas = "No está permitido modificar el número de filas de esta tabla";

// ------------------------------------------------------------ templates

// Width of the sheet's pages: the add and costs tables show every column
// beside a vertical scroll bar, none hidden behind a horizontal one.
constexpr int kAnchoPagina = 404;

// Add page: the chart is 180 units tall from y 7, and the table runs from y 192 for 79 units,
// ending at 271 inside the 277-unit page.
kit::Template PlantillaAnadir() {
  using namespace kit;
  using D = CAddSGDlg;
  return Template{"Añadir",
                  kAnchoPagina,
                  277,
                  {
                      Paint(D::kIdGrafico, 7, 7, kAnchoPagina - 14, 180),
                      Hosted(D::kIdTabla, kCeldixClassId, 4, 192, kAnchoPagina - 7, 79),
                  }};
}

// Here x is 404 − 158 = 246. The chart ends at 5 + 232 = 237, and the 149-wide bar panels end at
// 395, inside the 404-unit page.
kit::Template PlantillaCombinar() {
  using namespace kit;
  using D = CCombinarSGDlg;
  // The bars keep their width at the right; the chart takes the rest.
  constexpr int x = kAnchoPagina - 158;
  return Template{"Combinar",
                  kAnchoPagina,
                  287,
                  {
                      Paint(D::kIdGrafico, 5, 7, x - 14, 274),
                      Label("Calefaccion", x, 9, 50, 8),
                      Edit(D::kIdTotalCalor, x + 53, 7, 96, 12, kReadOnly),
                      Hosted(D::kIdCalor, kClassIdBarrion, x, 22, 149, 114),
                      Label("Refrigeracion", x, 145, 50, 8),
                      Edit(D::kIdTotalFrio, x + 53, 143, 96, 12, kReadOnly),
                      Hosted(D::kIdFrio, kClassIdBarrion, x, 158, 149, 114),
                      Check(D::kIdAjustar, "Ajustar Curva de Servicios y de Proceso", x, 276, 155,
                            10),
                  }};
}

// Here x is 404 − 141 = 263. The combination table ends at 11 + 244 = 255, before the totals
// frame, which ends at 391 inside its group.
kit::Template PlantillaCostes() {
  using namespace kit;
  using D = COptimizarSGDlg;
  // The totals keep their width at the right; the combination table takes
  // the rest.
  constexpr int x = kAnchoPagina - 141;
  return Template{"Costes",
                  kAnchoPagina,
                  269,
                  {
                      Group("Costes", 5, 4, kAnchoPagina - 12, 128),
                      Hosted(D::kIdCostes, kCeldixClassId, 11, 15, kAnchoPagina - 24, 97),
                      Label("Ecuación de costes de la forma C[$] = a +b·A[m2]^c", 11, 117, 300, 8),
                      Group("Combinación", 5, 136, kAnchoPagina - 12, 128),
                      Hosted(D::kIdCombinacion, kCeldixClassId, 11, 147, x - 19, 97),
                      Frame(x, 149, 128, 74),
                      Label("Totales ($/año):", x + 6, 154, 110, 8),
                      Label("Calefacción:", x + 6, 170, 50, 8),
                      Edit(D::kIdTotalCalor, x + 60, 168, 62, 12, kReadOnly),
                      Label("Refrigeración:", x + 6, 187, 50, 8),
                      Edit(D::kIdTotalFrio, x + 60, 185, 62, 12, kReadOnly),
                      Label("Total:", x + 6, 204, 50, 8),
                      Edit(D::kIdTotal, x + 60, 202, 62, 12, kReadOnly),
                  }};
}

// Column widths in twips.
constexpr int kAnchosAnadir[] = {300, 2000, 1100, 900, 700, 700, 900};
// One title per column, in the order LlenarTabla writes the fields of a FilaServicio.
constexpr const char* kTitulosAnadir[] = {"Nº",     "Descripción", "Servicio", "Calor",
                                          "T ent(K)", "T sal(K)",  "H max(kW)"};
constexpr int kAnchosCostes[] = {500, 2000, 1350, 1350, 700, 700, 700};
// The costs table's numbers: unit cost, h, a, b and c from column 2.
constexpr int kPrimerNumeroCostes = 2;
// This is also the length of each escritas_ entry on the costs page and of the range list in its
// LeerTabla.
constexpr int kNumerosCostes = 5;
constexpr const char* kTitulosCostes[] = {"Nº", "Descripción", "Coste ($/kWa)", "h (kW/(m2·K))",
                                          "a",  "b",           "c"};

// Resets a grid to just its heading row, with no fixed columns, and writes titles and twip widths;
// titulos and anchos need at least columnas entries. The fill methods add the data rows afterwards
// with SetRows.
void Encabezar(Celdix& t, int columnas, const char* const* titulos, const int* anchos) {
  t.SetCols(columnas);
  t.SetFixedCols(0);
  t.Grid()->SetLeftCol(0);  // the first column is no heading: show it
  t.SetRows(1);
  t.SetFixedRows(1);
  for (int c = 0; c < columnas; ++c) {
    t.SetTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    t.SetColWidth(c, anchos[c]);
  }
  t.Grid()->AjustarColumnasAlTexto();
}

}  // namespace

// ================================================================ "Añadir"

CAddSGDlg::CAddSGDlg(CDiagrama& hoja) : kit::Page(PlantillaAnadir()), hoja_(hoja) {
  using namespace celdix_event;
  // Any cell edit rereads the whole table into the model, reclassifies, and refills.
  OnEvent(kIdTabla, TablaModificada, [this] { OnTablaModificada(); });
  OnEvent(kIdTabla, NuevaLinea, [this] { OnNuevaLinea(); });
  OnEvent(kIdTabla, BorrarLinea, [this] { OnBorrarLinea(); });
  OnEvent(kIdTabla, TablaPegada, [this] { OnTablaPegada(); });
  // Changing the selection only repaints, because the chart shows the selected utility.
  OnEvent(kIdTabla, CambioSel, [this] { Invalidate(kIdGrafico); });
  OnEvent(kIdTabla, DblClick, [this] { OnDobleClic(); });
  OnPaint(kIdGrafico, [this](QtDc& dc) { Dibujar(dc); });
}

// Assumes the control hosted at kIdTabla is a Celdix, since the pointer from Get is dereferenced
// unchecked.
Celdix& CAddSGDlg::Tabla() const { return *Get<Celdix>(kIdTabla); }

void CAddSGDlg::OnInit() {
  Celdix& t = Tabla();
  Encabezar(t, 7, kTitulosAnadir, kAnchosAnadir);
  t.SetColNumeric(4);
  // The number column identifies each row's utility for selection and deletion, so it cannot be
  // edited.
  t.SetColReadOnly(0);
  t.SetColDropdown(3);
  // The heat column opens a list: room for its longest entry and the arrow.
  const QFontMetrics fm(t.ComboEditor()->font());
  int ancho = 0;
  // Each heat type is both added to column 3's list and measured, so the widest of the three sets
  // the width.
  for (const char* opcion : {kTextoSensible, kTextoLatente, kTextoCombinado}) {
    t.SetTextoDropdown(3, QString::fromUtf8(opcion));
    ancho = std::max(ancho, fm.horizontalAdvance(QString::fromUtf8(opcion)));
  }
  // Adds the list arrow's width plus a 16-pixel margin. The result is converted to twips and can
  // only widen the column, never narrow it.
  ancho += t.ComboEditor()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
  if (ancho * kTwipsPerPixel > t.ColWidth(3)) t.SetColWidth(3, ancho * kTwipsPerPixel);
}

void CAddSGDlg::OnSetActive() {
  kit::Page::OnSetActive();
  // The page starts from the sheet's current model, which another page may have changed since this
  // one was last shown.
  m_diagrama = hoja_;
  LlenarTabla();
}

bool CAddSGDlg::OnKillActive() {
  // Leaving is refused while any row is rejected, and the sheet's model is updated only after
  // every row has been stored.
  if (!LeerTabla()) return false;
  hoja_ = m_diagrama;
  return kit::Page::OnKillActive();
}

void CAddSGDlg::LlenarTabla() {
  Celdix& t = Tabla();
  // listados_ maps each data row to a utility index. escritas_ keeps each row's texts as written,
  // so LeerTabla can pass ComprobarFila and LeerFila the row's earlier form.
  listados_ = ServiciosListados(m_diagrama);
  escritas_ = PrepararFilas(m_diagrama, listados_);
  const std::vector<FilaServicio>& filas = escritas_;
  const int n = static_cast<int>(filas.size());
  t.SetRows(n + 1);
  for (int r = 1; r <= n; ++r) {
    // Columns 2 (utility) and 6 (maximum enthalpy) are read-only on every row.
    t.SetReadOnlyCells(2, r, true);
    t.SetReadOnlyCells(6, r, true);
  }
  for (int r = 1; r <= n; ++r) {
    const FilaServicio& f = filas[static_cast<std::size_t>(r - 1)];
    t.SetTextMatrix(r, 0, Q(f.numero));
    t.SetTextMatrix(r, 1, Q(f.nombre));
    t.SetTextMatrix(r, 2, Q(f.servicio));
    t.SetTextMatrix(r, 3, Q(f.calor));
    // A combined heat locks both temperatures, a latent one locks only the outlet temperature, and
    // a sensible one leaves both editable.
    const bool combinado = f.calor == kTextoCombinado;
    t.SetReadOnlyCells(4, r, combinado);
    t.SetReadOnlyCells(5, r, combinado || f.calor == kTextoLatente);
    t.SetTextMatrix(r, 4, Q(f.tEntrada));
    t.SetTextMatrix(r, 5, Q(f.tSalida));
    t.SetTextMatrix(r, 6, Q(f.hMaxima));
    t.SetColor(r, f.servicio == kTextoRefrigeracion ? kColorRefrigeracion : kColorCalefaccion);
  }
  t.Grid()->AjustarColumnasAlTexto();
  t.ColorearTabla();
  t.Refresh();
  Invalidate(kIdGrafico);
}

// Works in two passes: every row is checked before any is stored, so a rejection leaves m_diagrama
// untouched. The table is then refilled from the model, discarding the edit, before the refusal is
// shown.
bool CAddSGDlg::LeerTabla() {
  Celdix& t = Tabla();
  std::vector<FilaServicio> filas;
  for (int r = 1; r < t.Rows(); ++r)
    filas.push_back({S(t.TextMatrix(r, 0)), S(t.TextMatrix(r, 1)), S(t.TextMatrix(r, 2)),
                     S(t.TextMatrix(r, 3)), S(t.TextMatrix(r, 4)), S(t.TextMatrix(r, 5)),
                     S(t.TextMatrix(r, 6))});
  // Rows beyond those last written, such as a row just typed in, have no written form and get
  // nullptr.
  auto escrita = [this](std::size_t i) { return i < escritas_.size() ? &escritas_[i] : nullptr; };
  for (std::size_t i = 0; i < filas.size(); ++i)
    if (const auto rechazo = ComprobarFila(filas[i], escrita(i))) {
      LlenarTabla();
      Refuse(kIdTabla, rechazo->mensaje);
      return false;
    }
  for (std::size_t i = 0; i < filas.size(); ++i)
    LeerFila(m_diagrama, filas[i], escrita(i),
             [this](CServicios& s) { return EjecutarDefinirServicio(this, s); });
  return true;
}

std::int32_t CAddSGDlg::ServicioSeleccionado() const {
  const Celdix& t = Tabla();
  const int r = t.GetSelRow();
  // Returns -1 for no selection or for the heading row. Otherwise the number text in column 0 is
  // mapped back to an index.
  if (r < 1 || r >= t.Rows()) return -1;
  return ServicioDeFila(m_diagrama, S(t.TextMatrix(r, 0)));
}

void CAddSGDlg::OnTablaModificada() {
  // The utilities as they were before the read, so ReclasificarServicios can compare them with the
  // edited ones.
  const std::vector<CServicios> antes = m_diagrama.m_servicios;
  if (!LeerTabla()) return;
  ReclasificarServicios(m_diagrama, antes);
  LlenarTabla();
}

void CAddSGDlg::OnNuevaLinea() {
  AnadirServiciosListados(m_diagrama, 1);
  LlenarTabla();
}

// By now the grid has already lost the row, so the remaining numbers are compared with listados_
// to find which utility went. When none is found, k is negative and the model stays unchanged.
void CAddSGDlg::OnBorrarLinea() {
  const Celdix& t = Tabla();
  std::vector<std::string> numeros;
  for (int r = 1; r < t.Rows(); ++r) numeros.push_back(S(t.TextMatrix(r, 0)));
  const std::int32_t k = ServicioBorrado(listados_, numeros);
  if (k >= 0) m_diagrama.BorrarServicio(k);
  LlenarTabla();
}

void CAddSGDlg::OnTablaPegada() {
  Celdix& t = Tabla();
  // Each data row stands for the utility listed at its place; rows beyond
  // the list get new utilities that the list will show.
  std::vector<std::int32_t> servicios = listados_;
  const int filas = t.Rows() - 1;
  std::vector<FilaPegada> pegadas;
  for (int r = 1; r <= filas; ++r)
    pegadas.push_back({S(t.TextMatrix(r, 1)), S(t.TextMatrix(r, 3)), S(t.TextMatrix(r, 4)),
                       S(t.TextMatrix(r, 5))});
  // A temperature the number rule refuses refuses the paste: the table
  // shows the utilities as they were.
  if (const auto rechazo = ComprobarPegado(pegadas)) {
    LlenarTabla();
    Refuse(kIdTabla, rechazo->mensaje);
    return;
  }
  // For example, with 3 listed utilities and 5 pasted rows, 2 new utilities are added and
  // servicios then holds 5 indices.
  if (filas > static_cast<int>(servicios.size())) {
    const std::vector<std::int32_t> nuevos =
        AnadirServiciosListados(m_diagrama, filas - static_cast<int>(servicios.size()));
    servicios.insert(servicios.end(), nuevos.begin(), nuevos.end());
  }
  for (int r = 1; r <= filas; ++r)
    t.SetTextMatrix(r, 0, Q(std::to_string(servicios[static_cast<std::size_t>(r - 1)] + 1)));
  AplicarPegado(m_diagrama, servicios, pegadas);
  LlenarTabla();
}

void CAddSGDlg::OnDobleClic() {
  const std::int32_t k = ServicioSeleccionado();
  if (k < 0) return;
  // The dialog edits a copy that carries the sheet-wide minimum ΔT and pinch. The copy replaces
  // the stored utility only when the dialog returns true, so cancelling changes nothing.
  CServicios copia(m_diagrama.m_servicios[static_cast<std::size_t>(k)]);
  copia.m_dtMin = m_diagrama.m_dtMin;
  copia.m_pinch = m_diagrama.m_tPinch;
  if (!EjecutarDefinirServicio(this, copia)) return;
  m_diagrama.m_servicios[static_cast<std::size_t>(k)] = copia;
  LlenarTabla();
}

void CAddSGDlg::Dibujar(QtDc& dc) {
  CGrafica g;
  GraficaServicio(m_diagrama, g, ServicioSeleccionado());
  // The frame spans 0 to 14500 across and 1000 down to -10700, measured for a 347 × 180-unit area,
  // and is scaled to the real paint area.
  DibujarGrafica(dc, g, Rect{0, 1000, 14500, -10700}, *Widget(kIdGrafico), 347, 180);
}

// ================================================================ "Combinar"

CCombinarSGDlg::CCombinarSGDlg(CDiagrama& hoja) : kit::Page(PlantillaCombinar()), hoja_(hoja) {
  OnEvent(kIdCalor, EventoBarrion::cambiado, [this] { OnCambiado(); });
  OnEvent(kIdFrio, EventoBarrion::cambiado, [this] { OnCambiado(); });
  OnClick(kIdAjustar, [this] { OnAjustar(); });
  OnPaint(kIdGrafico, [this](QtDc& dc) { Dibujar(dc); });
}

// true selects the cooling panel, false the heating one.
Barrion& CCombinarSGDlg::Panel(bool frio) const { return *Get<Barrion>(frio ? kIdFrio : kIdCalor); }

void CCombinarSGDlg::OnSetActive() {
  kit::Page::OnSetActive();
  m_diagrama = hoja_;
  // Fitting starts on when the model's utilities already fit the grand composite curve.
  ajustar_ = m_diagrama.ServiciosAjustanGrandCompuesta();
  SetCheck(kIdAjustar, ajustar_);
  // While ocupado_ is set, OnCambiado ignores the change events that building the bars can raise.
  ocupado_ = true;
  ConstruirPaneles();
  ajustar_ = Checked(kIdAjustar);
  ocupado_ = false;
  Invalidate(kIdGrafico);
}

bool CCombinarSGDlg::OnKillActive() {
  // In fitting mode a refused change only restores the panels; leaving the page is never refused
  // here.
  if (ajustar_) CambioAjustado();
  else LeerCargas();
  hoja_ = m_diagrama;
  // The panels are emptied under ocupado_ so that emptying them does not re-enter OnCambiado.
  ocupado_ = true;
  VaciarPaneles();
  ocupado_ = false;
  return kit::Page::OnKillActive();
}

void CCombinarSGDlg::ConstruirPaneles() {
  int barras[2] = {0, 0};
  // Bars are created in the order of ServiciosListados, one count per panel. EscribirCargas and
  // LeerCargas walk the same list to pair each bar index with its utility.
  for (std::int32_t k : ServiciosListados(m_diagrama)) {
    const CServicios& s = m_diagrama.m_servicios[static_cast<std::size_t>(k)];
    const bool frio = s.m_fria != 0;
    // For example, index 2 named X shows as "3 X".
    const QString nombre = QStringLiteral("%1 %2").arg(k + 1).arg(Q(s.GetNombre()));
    // A bar's maximum depends on whether fitting is on, which is why OnAjustar rebuilds the
    // panels.
    const double maximo = MaximoBarra(s, ajustar_);
    if (barras[frio]++ == 0) Panel(frio).BarraInicial(nombre, maximo);
    else Panel(frio).AddBarra(nombre, maximo);
  }
  EscribirCargas();
  for (bool frio : {false, true}) {
    // A panel without utilities stays empty: no bar to scroll, none shown.
    if (barras[frio] == 0) {
      Panel(frio).EstablecerScrolls(false, false);
      continue;
    }
    Panel(frio).EstablecerScrolls(false, true);
    Panel(frio).Arrancar();
  }
}

void CCombinarSGDlg::VaciarPaneles() {
  Panel(false).Vaciar();
  Panel(true).Vaciar();
}

void CCombinarSGDlg::EscribirCargas() {
  int barra[2] = {0, 0};
  for (std::int32_t k : ServiciosListados(m_diagrama)) {
    const CServicios& s = m_diagrama.m_servicios[static_cast<std::size_t>(k)];
    const bool frio = s.m_fria != 0;
    Panel(frio).EscribirScroll(static_cast<std::int16_t>(barra[frio]++), s.m_carga);
  }
  ActualizarTotales();
}

void CCombinarSGDlg::LeerCargas() {
  int barra[2] = {0, 0};
  for (std::int32_t k : ServiciosListados(m_diagrama)) {
    CServicios& s = m_diagrama.m_servicios[static_cast<std::size_t>(k)];
    const bool frio = s.m_fria != 0;
    const int i = barra[frio]++;
    // Skips utilities with no bar, so a panel holding fewer bars than listed utilities is not read
    // past its end.
    if (i >= Panel(frio).NumBarras()) continue;
    // A box left without a number keeps the load it had.
    if (const auto v = Panel(frio).LeerScroll(static_cast<std::int16_t>(i))) s.m_carga = *v;
  }
}

void CCombinarSGDlg::ActualizarTotales() {
  // Each total is shown together with its minimum, as formatted by TextoTotal.
  const TotalesServicios t = CalcularTotales(m_diagrama, ServiciosListados(m_diagrama));
  SetText(kIdTotalCalor, TextoTotal(t.calefaccion, t.calefaccionMinima));
  SetText(kIdTotalFrio, TextoTotal(t.refrigeracion, t.refrigeracionMinima));
}

bool CCombinarSGDlg::CambioAjustado() {
  // With no utilities there is nothing to fit, so the change counts as accepted.
  if (m_diagrama.m_servicios.empty()) return true;
  ocupado_ = true;
  guardadas_.clear();
  // Loads are saved by model index, before the panels are read, so AplicarCambioAjustado gets the
  // loads as they were.
  for (const CServicios& s : m_diagrama.m_servicios) guardadas_.push_back(s.m_carga);
  LeerCargas();
  const vardo::CambioAjustado r = AplicarCambioAjustado(m_diagrama, guardadas_);
  if (r == vardo::CambioAjustado::Aceptado) {
    ActualizarTotales();
  } else {
    // Only an outright Rechazado beeps. Every result other than Aceptado puts the model's loads
    // back into the bars.
    if (r == vardo::CambioAjustado::Rechazado) kit::Beep(1000, 50);
    EscribirCargas();
  }
  Invalidate(kIdGrafico);
  ocupado_ = false;
  return r == vardo::CambioAjustado::Aceptado;
}

void CCombinarSGDlg::OnCambiado() {
  // ajustar_ follows the box even while busy, so it never goes stale.
  ajustar_ = Checked(kIdAjustar);
  if (ocupado_) return;
  if (ajustar_) {
    CambioAjustado();
    return;
  }
  LeerCargas();
  Invalidate(kIdGrafico);
  ActualizarTotales();
}

// Switching fitting on applies the fitted change; if it is not accepted, the user may zero every
// load. Switching it off limits the loads with LimitarCargas. Either way the bars are rebuilt,
// because their maxima depend on the mode.
void CCombinarSGDlg::OnAjustar() {
  ajustar_ = Checked(kIdAjustar);
  if (ajustar_) {
    if (!CambioAjustado() && AskYesNo(this, kPreguntaAjuste) == Answer::Yes)
      for (CServicios& s : m_diagrama.m_servicios) s.m_carga = 0.0;
  } else {
    LimitarCargas(m_diagrama);
  }
  ocupado_ = true;
  VaciarPaneles();
  ConstruirPaneles();
  ocupado_ = false;
  Invalidate(kIdGrafico);
}

void CCombinarSGDlg::Dibujar(QtDc& dc) {
  CGrafica g;
  GraficaGrandCompuesta(m_diagrama, g, false, true);
  // The frame spans 0 to 8300 across and 1000 down to -14000, measured for a 189 × 274-unit area.
  DibujarGrafica(dc, g, Rect{0, 1000, 8300, -14000}, *Widget(kIdGrafico), 189, 274);
}

// ================================================================ "Costes"

COptimizarSGDlg::COptimizarSGDlg(CDiagrama& hoja) : kit::Page(PlantillaCostes()), hoja_(hoja) {
  using namespace celdix_event;
  OnEvent(kIdCostes, TablaModificada, [this] {
    // On failure, LeerTabla has already refilled the table, so a refill is needed only after
    // success.
    if (LeerTabla()) Llenar();
  });
  // Rows follow the utilities one to one, so adding or deleting one is undone by the refill in
  // FilasFijas.
  OnEvent(kIdCostes, NuevaLinea, [this] { FilasFijas(); });
  OnEvent(kIdCostes, BorrarLinea, [this] { FilasFijas(); });
  OnEvent(kIdCostes, TablaPegada, [this] {
    // A paste that fits within the existing rows passes without a message.
    if (Tabla(kIdCostes).Rows() - 1 > m_diagrama.GetNumServicios()) FilasFijas();
  });
}

Celdix& COptimizarSGDlg::Tabla(int id) const { return *Get<Celdix>(id); }

// Only column 2 is set numeric here. The combination table has three columns: number, load and
// annual cost.
void COptimizarSGDlg::OnInit() {
  Celdix& costes = Tabla(kIdCostes);
  Encabezar(costes, 7, kTitulosCostes, kAnchosCostes);
  costes.SetColReadOnly(0);
  costes.SetColNumeric(2);
  constexpr const char* titulos[] = {"Número", "Carga (kW)", "Coste ($/a)"};
  constexpr int anchos[] = {900, 1150, 1150};
  Encabezar(Tabla(kIdCombinacion), 3, titulos, anchos);
}

void COptimizarSGDlg::OnSetActive() {
  kit::Page::OnSetActive();
  m_diagrama = hoja_;
  Llenar();
}

bool COptimizarSGDlg::OnKillActive() {
  if (!LeerTabla()) return false;
  hoja_ = m_diagrama;
  return kit::Page::OnKillActive();
}

void COptimizarSGDlg::Llenar() {
  Celdix& costes = Tabla(kIdCostes);
  Celdix& combinacion = Tabla(kIdCombinacion);
  // Unlike the add page, both tables list every utility in model order, so row r is utility r − 1.
  const int n = m_diagrama.GetNumServicios();
  costes.SetRows(n + 1);
  combinacion.SetRows(n + 1);
  double calor = 0.0, frio = 0.0;
  escritas_.clear();
  for (int i = 0; i < n; ++i) {
    const CServicios& s = m_diagrama.m_servicios[static_cast<std::size_t>(i)];
    const int r = i + 1;
    const QString numero = Q(std::to_string(r));
    costes.SetTextMatrix(r, 0, numero);
    costes.SetTextMatrix(r, 1, Q(s.GetNombre()));
    costes.SetReadOnlyCells(1, r, true);
    escritas_.push_back({NumTexto(s.m_coste), NumTexto(s.m_h), NumTexto(s.m_a), NumTexto(s.m_b),
                         NumTexto(s.m_c)});
    for (int c = 0; c < kNumerosCostes; ++c)
      costes.SetTextMatrix(r, kPrimerNumeroCostes + c,
                           Q(escritas_.back()[static_cast<std::size_t>(c)]));
    // For example, 20 $/kWa × 150 kW = 3000 $/a, which is added to the cooling total when m_fria
    // is nonzero and to heating otherwise.
    const double anual = s.m_coste * s.m_carga;
    combinacion.SetTextMatrix(r, 0, numero);
    combinacion.SetTextMatrix(r, 1, Q(NumTexto(s.m_carga)));
    combinacion.SetTextMatrix(r, 2, Q(NumTexto(anual)));
    (s.m_fria ? frio : calor) += anual;
  }
  SetText(kIdTotalCalor, NumTexto(calor));
  SetText(kIdTotalFrio, NumTexto(frio));
  SetText(kIdTotal, NumTexto(calor + frio));
  combinacion.SoloParaLeer();
}

bool COptimizarSGDlg::LeerTabla() {
  const Celdix& t = Tabla(kIdCostes);
  // Column h takes the coefficient range; cost, a, b and c take the finite one.
  const RangoNumero rangos[kNumerosCostes] = {RangoNumero::Finito(), RangoNumero::Coeficiente(),
                                              RangoNumero::Finito(), RangoNumero::Finito(),
                                              RangoNumero::Finito()};
  // Every cell is checked before any is stored.
  std::vector<std::vector<double>> leidos;
  // Stops at the shorter of the utilities and the data rows.
  for (int i = 0; i < m_diagrama.GetNumServicios() && i + 1 < t.Rows(); ++i) {
    const CServicios& s = m_diagrama.m_servicios[static_cast<std::size_t>(i)];
    // v starts from the stored values and LeerCelda writes into it by reference; the first
    // non-empty message refuses the whole table.
    std::vector<double> v = {s.m_coste, s.m_h, s.m_a, s.m_b, s.m_c};
    for (int c = 0; c < kNumerosCostes; ++c) {
      const auto k = static_cast<std::size_t>(c);
      const std::string* escrito =
          static_cast<std::size_t>(i) < escritas_.size() ? &escritas_[static_cast<std::size_t>(i)][k]
                                                         : nullptr;
      const std::string mensaje =
          LeerCelda(S(t.TextMatrix(i + 1, kPrimerNumeroCostes + c)), escrito, rangos[c], v[k]);
      if (!mensaje.empty()) {
        Llenar();
        Refuse(kIdCostes, mensaje);
        return false;
      }
    }
    leidos.push_back(v);
  }
  // Stores only after every cell of every row has passed its check.
  for (std::size_t i = 0; i < leidos.size(); ++i) {
    CServicios& s = m_diagrama.m_servicios[i];
    s.m_coste = leidos[i][0];
    s.m_h = leidos[i][1];
    s.m_a = leidos[i][2];
    s.m_b = leidos[i][3];
    s.m_c = leidos[i][4];
  }
  return true;
}

void COptimizarSGDlg::FilasFijas() {
  ShowMessage(this, kFilasFijas);
  Llenar();
}

// ================================================================ the sheet

CServGenSheet::CServGenSheet(std::int32_t pagina, QWidget* parent)
    : kit::PropertySheet("Servicios Generales", parent, pagina >= 1 && pagina <= 3 ? pagina - 1 : 0),
      m_add(m_diagrama),
      m_combinar(m_diagrama),
      m_costes(m_diagrama) {
  // The three pages share the sheet's m_diagrama by reference and are added in tab order. The
  // sheet opens on page 1 to 3, shown at index 0 to 2, and any other number opens the first page.
  AddPage(m_add);
  AddPage(m_combinar);
  AddPage(m_costes);
}

bool EjecutarServicios(QWidget* padre, DlgServicios& d) {
  CServGenSheet hoja(d.pagina, padre);
  // The sheet opens on the page requested in d, and EjecutarSobreModelo decides the result.
  return EjecutarSobreModelo(hoja, d);
}

void RegistrarServicios(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgServicios>(EjecutarServicios);
}

}  // namespace vardo
