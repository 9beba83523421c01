/*
 * Builds the layouts of four variation dialogs and runs them. Each dialog edits a range of minimum
 * temperature differences and a number of chart points; the area dialog adds per-stream and
 * utility heat-transfer data, and the cost dialogs add cost laws and economic data. Each layout is
 * built top-down: every group helper returns the y below it, and the next group starts from that
 * y. The area and cost dialogs work on their own copy of the model and use a stream navigator
 * (corrientes_) whose callbacks show and store the displayed stream. Their runners copy the
 * results back to the record only when Run returns kIdOk, and RegistrarVariacion ties each record
 * type to its runner in the dialog factory.
 */
#include "dialogs/analysis/dlg_variacion.h"

#include "app/core/document/documento.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/analysis/campos.h"
#include "dialogs/analysis/coeficientes.h"
#include "dialogs/analysis/dlg_objetivos.h"
#include "platform/core/numero_tecleado.h"

namespace vardo {

namespace {

constexpr int kAncho = 256;
constexpr int kAnchoArea = 296;
// Digits shown: 6 for the utilities' cost laws, 10 for a stream's own coefficient and cost law.
constexpr int kDigitosDefecto = 6;
constexpr int kDigitosRegistro = 10;

// Columns of a row of label, field and unit: the fields and units stand
// where those of the DT min range do, so that every field lines up.
constexpr int kXEtiqueta = 13;
constexpr int kXCampo = 156;
constexpr int kXUnidad = 210;

// A row of the form label, field and unit.
void Fila(std::vector<kit::DefControl>& c, const char* etiqueta, int id, const char* unidad,
          int y, unsigned estilo = kit::kPlain) {
  // The label is kXCampo - kXEtiqueta - 3 = 140 units wide and ends 3 units before the field, the
  // same width as the labels in GrupoRangoDT.
  c.push_back(kit::Label(etiqueta, kXEtiqueta, y + 2, kXCampo - kXEtiqueta - 3, 8));
  c.push_back(kit::Edit(id, kXCampo, y, 50, 12, estilo));
  // A null unit adds no label, as for the Lang factor.
  if (unidad) c.push_back(kit::Label(unidad, kXUnidad, y + 2, 36, 8));
}

// "Número de corriente:", its field and up-down at y.
void FilaCorriente(std::vector<kit::DefControl>& c, int id, int idSpin, int y) {
  c.push_back(kit::Label("Número de corriente:", kXEtiqueta, y + 2, kXCampo - kXEtiqueta - 3, 8));
  c.push_back(kit::Edit(id, kXCampo, y, 40, 12, kit::kDigits));
  c.push_back(kit::UpDown(idSpin, id, 0, 0, 10, 12));
}

kit::Template PlantillaDT() {
  using D = CVariacionDTDlg;
  // The height starts at 0; BotonesAceptarCancelar sets it from the row of buttons.
  kit::Template t{"Variación con DT mínimo", kAncho, 0, {}};
  // The group starts at 7 and GrupoRangoDT returns 69, so the buttons sit at 76 and the height
  // becomes 97.
  const int y = GrupoRangoDT(t.controls, D::kIdInicial, D::kIdFinal, D::kIdPuntos, 7);
  BotonesAceptarCancelar(t, y + 7);
  return t;
}

kit::Template PlantillaArea() {
  using namespace kit;
  using D = CVariacionAreaDlg;
  // Wider than the others, for its caption in a window frame's title bar.
  Template t{"Variación del área mínima de intercambio con DT", kAnchoArea, 0, {}};
  auto& c = t.controls;
  // 296 - 14 = 282 leaves a margin of 7 on each side of every group.
  const int grupo = kAnchoArea - 14;
  // 69 + 6 = 75 is the top of the streams group.
  int y = GrupoRangoDT(c, D::kIdInicial, D::kIdFinal, D::kIdPuntos, 7, grupo) + 6;
  c.push_back(Group("Corrientes", 7, y, grupo, 52));
  FilaCorriente(c, D::kIdCorriente, D::kIdSpinCorriente, y + 14);
  // The read-only name of the shown stream runs from the unit column to the group's right edge:
  // 282 - 210 + 1 = 73 wide.
  c.push_back(Edit(D::kIdNombre, kXUnidad, y + 14, grupo - kXUnidad + 1, 12, kReadOnly));
  Fila(c, "Coeficiente:", D::kIdCoeficiente, "kW/(m2·K)", y + 32);
  // The streams group is 52 high, plus a gap of 6.
  y += 58;
  // The group is 84 high: a 14 header plus two services of 34 each is 82.
  c.push_back(Group("Servicios Generales ", 7, y, grupo, 84));
  const struct {
    const char* nombre;
    int idT, idH;
  } servicios[] = {{"Calefacción:", D::kIdTCalefaccion, D::kIdHCalefaccion},
                   {"Refrigeración:", D::kIdTRefrigeracion, D::kIdHRefrigeracion}};
  int yf = y + 14;
  for (const auto& s : servicios) {
    c.push_back(Label(s.nombre, kXEtiqueta, yf + 2, 52, 8));
    c.push_back(Label("Temperatura:", 68, yf + 2, kXCampo - 71, 8));
    c.push_back(Edit(s.idT, kXCampo, yf, 50, 12));
    c.push_back(Label("K", kXUnidad, yf + 2, 10, 8));
    c.push_back(Label("Coeficiente:", 68, yf + 18, kXCampo - 71, 8));
    c.push_back(Edit(s.idH, kXCampo, yf + 16, 50, 12));
    c.push_back(Label("kW/(m2·K)", kXUnidad, yf + 18, 40, 8));
    // Each service takes two rows, temperature and coefficient, 16 apart.
    yf += 34;
  }
  // 84 for the group plus a gap of 6.
  BotonesAceptarCancelar(t, y + 90);
  return t;
}

kit::Template PlantillaCoste(bool totales) {
  using namespace kit;
  using D = CVariacionCosteDlg;
  // The operation-cost group further down is added only for the totals dialog.
  Template t{totales ? "Variación de los costes totales" : "Variación de los costes de inmovilizado",
             kAncho, 0, {}};
  auto& c = t.controls;
  int y = GrupoRangoDT(c, D::kIdInicial, D::kIdFinal, D::kIdPuntos, 7) + 6;
  c.push_back(Group("Coste de Inmovilizado", 7, y, 242, 184));
  Fila(c, "Tiempo de amortización:", D::kIdAnos, "Años", y + 14);
  Fila(c, "Tipo de interés:", D::kIdInteres, "%", y + 30);
  Fila(c, "Factor de Lang:", D::kIdLang, nullptr, y + 46);
  FilaCorriente(c, D::kIdCorriente, D::kIdSpinCorriente, y + 64);
  FilaLey(c, D::kIdA, 13, y + 80, 58);
  // The stream's own cost law sits in the row above; the two utility laws follow, each under its
  // own label.
  c.push_back(Label("S. G. Calefacción:", 13, y + 98, 100, 8));
  FilaLey(c, D::kIdACalefaccion, 13, y + 108, 58);
  c.push_back(Label("S. G. Refrigeración:", 13, y + 126, 100, 8));
  FilaLey(c, D::kIdARefrigeracion, 13, y + 136, 58);
  c.push_back(Label("Ecuación de costes en la forma: C = a+b·A^c", 13, y + 156, 176, 8));
  c.push_back(Label("A |=| m2;  C |=| $", 13, y + 168, 120, 8));
  c.push_back(Button(D::kIdCoeficientes, "Ver Coeficientes T.C.", 152, y + 164, 90, 14));
  // 184 for the group plus a gap of 6.
  y += 190;
  if (totales) {
    c.push_back(Group("Coste de Operación", 7, y, 242, 46));
    Fila(c, "Coste de la calefacción:", D::kIdCosteCalefaccion, "$/kW·año", y + 14);
    Fila(c, "Coste de la refrigeración:", D::kIdCosteRefrigeracion, "$/kW·año", y + 30);
    // 46 for the group plus a gap of 6.
    y += 52;
  }
  BotonesAceptarCancelar(t, y + 1);
  return t;
}

}  // namespace

// Returns y + 62, the bottom of the group, so that callers can stack the next group under it.
// Every field sits at kXCampo.
int GrupoRangoDT(std::vector<kit::DefControl>& c, int idInicial, int idFinal, int idPuntos, int y,
                 int ancho) {
  using namespace kit;
  c.push_back(Group("Diferencia mínima de temperaturas", 7, y, ancho, 62));
  c.push_back(Label("Diferencia de temperaturas mínima inicial:", 13, y + 16, 140, 8));
  c.push_back(Edit(idInicial, kXCampo, y + 14, 50, 12));
  c.push_back(Label("K", kXUnidad, y + 16, 10, 8));
  c.push_back(Label("Diferencia de temperaturas mínima final:", 13, y + 32, 140, 8));
  c.push_back(Edit(idFinal, kXCampo, y + 30, 50, 12));
  c.push_back(Label("K", kXUnidad, y + 32, 10, 8));
  c.push_back(Label("Número de puntos de la gráfica:", 13, y + 48, 140, 8));
  // The point count takes digits only.
  c.push_back(Edit(idPuntos, kXCampo, y + 46, 50, 12, kDigits));
  return y + 62;
}

// The buttons are right-aligned with a 7 margin and 4 units between them; for kAncho = 256 Aceptar
// sits at 145 and Cancelar at 199.
void BotonesAceptarCancelar(kit::Template& t, int y) {
  t.controls.push_back(kit::Button(kit::kIdOk, "Aceptar", t.w - 111, y, 50, 14, kit::kDefault));
  t.controls.push_back(kit::Button(kit::kIdCancel, "Cancelar", t.w - 57, y, 50, 14));
  // The 14 of the button plus a 7 margin below it.
  t.h = y + 21;
}

// ---------------------------------------------------------------- DT min range

CVariacionDTDlg::CVariacionDTDlg(DlgVariacionDT& datos, QWidget* parent)
    : kit::Dialog(PlantillaDT(), parent), datos_(datos) {}

void CVariacionDTDlg::DataExchange(kit::Exchange& dx) {
  // The limits stay as text in the record; TextoNumerico checks them against the DT min range.
  TextoNumerico(dx, *this, kIdInicial, datos_.inicial, RangoNumero::DTMin());
  TextoNumerico(dx, *this, kIdFinal, datos_.final, RangoNumero::DTMin());
  // A chart needs at least 2 points here.
  dx.Int(kIdPuntos, datos_.puntos, 2, 10000);
}

bool EjecutarVariacionDT(QWidget* padre, DlgVariacionDT& d) {
  return EjecutarSobreCopia<CVariacionDTDlg>(padre, d);
}

// ---------------------------------------------------------------- area

CVariacionAreaDlg::CVariacionAreaDlg(const DlgVariacionArea& datos, QWidget* parent)
    : kit::Dialog(PlantillaArea(), parent),
      inicial_(LeerNumeroTecleado(datos.inicial).value_or(0.0)),
      final_(LeerNumeroTecleado(datos.final).value_or(0.0)),
      puntos_(datos.puntos) {
  // The dialog edits its own copy of the model; the caller copies it back only after Aceptar.
  CopiarModeloCompleto(modelo_, datos.modelo);
  // The navigator counts the streams, shows stream i and stores stream i; while moving between
  // streams, storing warns by focus rather than by message.
  corrientes_ = {kIdCorriente, kIdSpinCorriente, [this] { return modelo_.GetNumCorrientes(); },
                 [this](int i) { MostrarCorriente(i); },
                 [this](int i) { return GuardarCorriente(i, Aviso::Foco); }};
  Conectar(*this, corrientes_);
}

void CVariacionAreaDlg::DataExchange(kit::Exchange& dx) {
  // Unlike the DT and cost dialogs, this one holds the limits as numbers; the constructor read
  // them from text and used 0 for any that is not a number.
  dx.Double(kIdInicial, inicial_, RangoNumero::DTMin());
  dx.Double(kIdFinal, final_, RangoNumero::DTMin());
  // Here 1 point is accepted, where the DT dialog asks for 2.
  dx.Int(kIdPuntos, puntos_, 1, 10000);
  // The range's limits are checked by the chart's command.
  dx.Double(kIdTCalefaccion, modelo_.m_tCalienteGenerico, RangoNumero::Temperatura());
  dx.Double(kIdHCalefaccion, modelo_.m_hCalienteGenerico, RangoNumero::Coeficiente());
  dx.Double(kIdTRefrigeracion, modelo_.m_tFrioGenerico, RangoNumero::Temperatura());
  dx.Double(kIdHRefrigeracion, modelo_.m_hFrioGenerico, RangoNumero::Coeficiente());
}

void CVariacionAreaDlg::OnInit() {
  AceptarDecimales(*this, {kIdTCalefaccion, kIdHCalefaccion, kIdTRefrigeracion, kIdHRefrigeracion});
  // The spin range is 1..1 even with no streams, and a stream is shown only if one exists.
  SetRange(kIdSpinCorriente, 1, std::max(1, modelo_.GetNumCorrientes()));
  SetPos(kIdSpinCorriente, 1);
  if (modelo_.GetNumCorrientes() > 0) MostrarCorriente(0);
}

void CVariacionAreaDlg::OnOK() {
  const int i = ItemMostrado(*this, corrientes_);
  // A negative index means no stream is shown. A shown stream that fails to store keeps the dialog
  // open, this time with a message.
  if (i >= 0 && !GuardarCorriente(i, Aviso::Mensaje)) return;
  kit::Dialog::OnOK();
}

void CVariacionAreaDlg::MostrarCorriente(int i) {
  const CCorriente& c = modelo_.m_corrientes[static_cast<std::size_t>(i)];
  // The field shows the stream number starting at 1, so index 0 reads as 1.
  SetInt(kIdCorriente, i + 1);
  SetText(kIdNombre, c.GetNombre());
  SetNumber(kIdCoeficiente, c.m_h, kDigitosRegistro);
}

bool CVariacionAreaDlg::GuardarCorriente(int i, Aviso aviso) {
  // A reference into the copy, so LeerCampo writes the coefficient straight into the stream.
  double& h = modelo_.m_corrientes[static_cast<std::size_t>(i)].m_h;
  return LeerCampo(*this, kIdCoeficiente, h, RangoNumero::Coeficiente(), aviso);
}

bool EjecutarVariacionArea(QWidget* padre, DlgVariacionArea& d) {
  // The default utilities get the problem's limits on the copy when both
  // are unset, so that Cancel leaves the document as it was.
  DlgVariacionArea copia;
  CopiarModeloCompleto(copia.modelo, d.modelo);
  copia.inicial = d.inicial;
  copia.final = d.final;
  copia.puntos = d.puntos;
  // The defaults go only into the copy, so Cancel leaves d untouched.
  FijarTemperaturasPorDefecto(copia.modelo);
  CVariacionAreaDlg dlg(copia, padre);
  if (dlg.Run() != kit::kIdOk) return false;
  CopiarModeloCompleto(d.modelo, dlg.Modelo());
  // The record keeps the limits as text, so the dialog's numbers are turned back into text.
  d.inicial = kit::TextoDoble(dlg.Inicial());
  d.final = kit::TextoDoble(dlg.Final());
  d.puntos = dlg.Puntos();
  return true;
}

// ---------------------------------------------------------------- costs

CVariacionCosteDlg::CVariacionCosteDlg(bool totales, const CDiagrama& modelo, std::string inicial,
                                       std::string final, std::int32_t puntos, QWidget* parent)
    : kit::Dialog(PlantillaCoste(totales), parent),
      totales_(totales),
      inicial_(std::move(inicial)),
      final_(std::move(final)),
      puntos_(puntos) {
  CopiarModeloCompleto(modelo_, modelo);
  corrientes_ = {kIdCorriente, kIdSpinCorriente, [this] { return modelo_.GetNumCorrientes(); },
                 [this](int i) { MostrarCorriente(i); },
                 [this](int i) { return Guardar(i, Aviso::Foco); }};
  Conectar(*this, corrientes_);
  // The coefficient viewer works on the dialog's copy, so it shows values not yet handed back.
  OnClick(kIdCoeficientes, [this] { VerCoeficientes(this, modelo_); });
}

void CVariacionCosteDlg::DataExchange(kit::Exchange& dx) {
  TextoNumerico(dx, *this, kIdInicial, inicial_, RangoNumero::DTMin());
  TextoNumerico(dx, *this, kIdFinal, final_, RangoNumero::DTMin());
  // The point count has no bounds here, unlike the other two dialogs.
  dx.Int(kIdPuntos, puntos_);
}

void CVariacionCosteDlg::OnInit() {
  SetRange(kIdSpinCorriente, 1, std::max(1, modelo_.GetNumCorrientes()));
  SetPos(kIdSpinCorriente, 1);
  if (modelo_.GetNumCorrientes() > 0) MostrarCorriente(0);
  const CDiagrama& m = modelo_;
  MostrarLey(*this, kIdACalefaccion, m.m_a1, m.m_b1, m.m_c1, kDigitosDefecto);
  MostrarLey(*this, kIdARefrigeracion, m.m_a2, m.m_b2, m.m_c2, kDigitosDefecto);
  // The operation-cost fields exist only in the totals layout.
  if (totales_) {
    SetNumber(kIdCosteCalefaccion, m.m_costeCaliente);
    SetNumber(kIdCosteRefrigeracion, m.m_costeFrio);
  }
  SetNumber(kIdAnos, m.m_amortizacion);
  SetNumber(kIdInteres, m.m_interes);
  SetNumber(kIdLang, m.m_factorLang);
}

void CVariacionCosteDlg::OnOK() {
  const int i = ItemMostrado(*this, corrientes_);
  if (i >= 0 && !Guardar(i, Aviso::Mensaje)) return;
  // The amortisation period is checked after the stream has been stored; a refusal keeps the
  // dialog open.
  if (!ComprobarAmortizacion(*this, kIdAnos)) return;
  kit::Dialog::OnOK();
}

void CVariacionCosteDlg::MostrarCorriente(int i) {
  // i must be a valid stream index; the callers call this only when streams exist.
  const CCorriente& c = modelo_.m_corrientes[static_cast<std::size_t>(i)];
  SetInt(kIdCorriente, i + 1);
  MostrarLey(*this, kIdA, c.m_a, c.m_b, c.m_c, kDigitosRegistro);
}

bool CVariacionCosteDlg::Guardar(int i, Aviso aviso) {
  // Every field in its order; nothing is stored unless all are numbers.
  CDiagrama& m = modelo_;
  CCorriente& c = m.m_corrientes[static_cast<std::size_t>(i)];
  std::vector<CampoNumero> campos = {
      {kIdAnos, &m.m_amortizacion}, {kIdInteres, &m.m_interes}, {kIdLang, &m.m_factorLang}};
  // Each law adds its a, b and c fields, in that order.
  for (auto ley : {CamposLey(kIdA, c.m_a, c.m_b, c.m_c),
                   CamposLey(kIdACalefaccion, m.m_a1, m.m_b1, m.m_c1),
                   CamposLey(kIdARefrigeracion, m.m_a2, m.m_b2, m.m_c2)})
    campos.insert(campos.end(), ley.begin(), ley.end());
  if (totales_) {
    campos.push_back({kIdCosteCalefaccion, &m.m_costeCaliente});
    campos.push_back({kIdCosteRefrigeracion, &m.m_costeFrio});
  }
  return LeerCampos(*this, campos, aviso);
}

namespace {

// One template serves both records, which both have the members modelo, inicial, final and puntos;
// totales picks the layout and the fields that are stored.
template <class Registro>
bool EjecutarVariacionCoste(QWidget* padre, Registro& d, bool totales) {
  CVariacionCosteDlg dlg(totales, d.modelo, d.inicial, d.final, d.puntos, padre);
  if (dlg.Run() != kit::kIdOk) return false;
  CopiarModeloCompleto(d.modelo, dlg.Modelo());
  d.inicial = dlg.Inicial();
  d.final = dlg.Final();
  d.puntos = dlg.Puntos();
  return true;
}

}  // namespace

bool EjecutarVariacionCosteInm(QWidget* padre, DlgVariacionCosteInm& d) {
  return EjecutarVariacionCoste(padre, d, false);
}

bool EjecutarVariacionCosteTot(QWidget* padre, DlgVariacionCosteTot& d) {
  return EjecutarVariacionCoste(padre, d, true);
}

// Each record type is tied to its runner; the immovable-cost and total-cost records share one
// dialog class.
void RegistrarVariacion(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgVariacionDT>(EjecutarVariacionDT);
  fabrica.Registrar<DlgVariacionArea>(EjecutarVariacionArea);
  fabrica.Registrar<DlgVariacionCosteInm>(EjecutarVariacionCosteInm);
  fabrica.Registrar<DlgVariacionCosteTot>(EjecutarVariacionCosteTot);
}

}  // namespace vardo
