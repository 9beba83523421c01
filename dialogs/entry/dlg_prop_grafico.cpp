/*
 * Edits a chart's properties on the record DlgPropGrafico: size, grid, titles, axis limits, legend
 * position, four fonts, and each series' name, style and colour. DataExchange moves the plain
 * fields. Series are handled by hand: one series at a time fills the name, style and colour
 * controls. The shown series is written back into datos_.series when the number field gains focus,
 * on each step of the up-down and at OK. A chosen colour or font goes into datos_ as soon as its
 * picker returns, and a font choice also sets fuentesCambiadas.
 */
#include "dialogs/entry/dlg_prop_grafico.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <string>
#include <tuple>

#include "app/core/charts/grafica.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/entry/ejecutar_copia.h"
#include "dialogs/entry/tamano_grafico.h"

namespace vardo {

namespace {

using namespace kit;
using D = CPropGraficoDlg;

// The text each font sample shows; CambiarFuente passes the same text to MostrarFuente.
const char* const kTextoEscala = "Escala de Ejes";
const char* const kTextoLeyenda = "Leyenda";
const char* const kTextoEjes = "Títulos de Ejes";
const char* const kTextoTitulo = "Título";

// One font row of the "Fuente" group: the sample and its button.
void FilaFuente(std::vector<DefControl>& c, int y, int idMuestra, int idCambiar) {
  // The button sits one unit below the sample, on the same row y.
  c.push_back(Edit(idMuestra, 14, y, 84, 16, kReadOnly));
  c.push_back(Button(idCambiar, "Cambiar", 102, y + 1, 38, 14));
}

Template Plantilla() {
  Template t{"Propiedades del gráfico", 325, 295, {}};
  auto& c = t.controls;
  // Left column.
  c.push_back(Group("Propiedades del gráfico", 7, 7, 140, 78));
  c.push_back(Label("Tamaño del gráfico:", 14, 20, 100, 8));
  c.push_back(Label("Ancho", 20, 34, 24, 8));
  c.push_back(Edit(D::kIdAncho, 46, 32, 36, 12));
  c.push_back(Label("cm", 86, 34, 14, 8));
  c.push_back(Label("Alto", 20, 50, 24, 8));
  c.push_back(Edit(D::kIdAlto, 46, 48, 36, 12));
  c.push_back(Label("cm", 86, 50, 14, 8));
  c.push_back(Check(D::kIdRejilla, "Mostrar Rejilla", 14, 68, 100, 10));
  c.push_back(Group("Fuente", 7, 90, 140, 100));
  FilaFuente(c, 103, D::kIdMuestraEscala, D::kIdCambiarEscala);
  FilaFuente(c, 124, D::kIdMuestraLeyenda, D::kIdCambiarLeyenda);
  FilaFuente(c, 145, D::kIdMuestraEjes, D::kIdCambiarEjes);
  FilaFuente(c, 166, D::kIdMuestraTitulo, D::kIdCambiarTitulo);
  c.push_back(Group("Leyenda", 7, 195, 140, 84));
  const char* leyendas[] = {"Superior - Izquierda", "Superior -Derecha", "Inferior - Izquierda",
                            "Inferior-Derecha",     "Exterior",          "No mostrar Leyenda"};
  // Six radios with ids kIdLeyenda to kIdLeyenda + 5, placed 12 units apart. Only the first
  // carries kGroup, which starts the set.
  for (int i = 0; i < 6; ++i)
    c.push_back(Radio(D::kIdLeyenda + i, leyendas[i], 14, 207 + 12 * i, 120, 10,
                      i == 0 ? kGroup : kPlain));
  // Right column, wide enough for an axis limit with its decimals.
  c.push_back(Group("Títulos", 152, 7, 166, 88));
  c.push_back(Label("Título del eje x:", 159, 19, 120, 8, kPlain));
  c.push_back(Edit(D::kIdTituloX, 159, 29, 152, 12, kGroup));
  c.push_back(Label("Título del eje y:", 159, 45, 120, 8));
  c.push_back(Edit(D::kIdTituloY, 159, 55, 152, 12));
  c.push_back(Label("Título del gráfico:", 159, 71, 120, 8));
  c.push_back(Edit(D::kIdTitulo, 159, 81, 152, 12));
  c.push_back(Group("Series de datos", 152, 100, 166, 82));
  c.push_back(Label("Número de Serie", 159, 114, 64, 8));
  c.push_back(Edit(D::kIdNumeroSerie, 226, 112, 34, 12, kDigits));
  c.push_back(UpDown(D::kIdGiroSerie, D::kIdNumeroSerie, 250, 112, 10, 12));
  c.push_back(Label("Nombre:", 159, 131, 32, 8));
  c.push_back(Edit(D::kIdNombre, 194, 129, 117, 12));
  c.push_back(Label("Estilo:", 159, 148, 32, 8));
  c.push_back(Combo(D::kIdEstilo, 194, 146, 117, 80, kListOnly,
                    {"Línea continua", "Línea discontinua", "Línea punteada", "Puntos",
                     "Guión - punto", "Guión - punto - punto"}));
  c.push_back(Label("Color:", 159, 165, 32, 8));
  // An empty label with id kIdColor serves as the colour swatch; OnInit frames it and MostrarSerie
  // paints it.
  c.push_back(Label("", 194, 163, 30, 12, kPlain, D::kIdColor));
  c.push_back(Button(D::kIdCambiarColor, "Cambiar Color", 256, 162, 55, 14));
  c.push_back(Group("Escala de los ejes", 152, 187, 166, 54));
  c.push_back(Label("x  mínimo:", 159, 202, 34, 8));
  c.push_back(Edit(D::kIdXMin, 194, 200, 42, 12));
  c.push_back(Label("x máximo:", 239, 202, 34, 8));
  c.push_back(Edit(D::kIdXMax, 273, 200, 40, 12));
  c.push_back(Label("y mínimo:", 159, 221, 34, 8));
  c.push_back(Edit(D::kIdYMin, 194, 219, 42, 12));
  c.push_back(Label("y máximo:", 239, 221, 34, 8));
  c.push_back(Edit(D::kIdYMax, 273, 219, 40, 12));
  c.push_back(Button(kIdOk, "Aceptar", 208, 265, 50, 14, kDefault | kGroup));
  c.push_back(Button(kIdCancel, "Cancelar", 266, 265, 50, 14));
  return t;
}

}  // namespace

int EntradaDeEstilo(int estilo) {
  // The combo's entries follow the order of kEstilosSerie, so a position in that table is also a
  // combo entry. GuardarSerie maps the other way. The result is -1 for a style not in the table,
  // and MostrarSerie then leaves the selection as it was.
  const auto* fin = std::end(kEstilosSerie);
  const auto* it = std::find(std::begin(kEstilosSerie), fin, estilo);
  return it == fin ? -1 : static_cast<int>(it - std::begin(kEstilosSerie));
}

CPropGraficoDlg::CPropGraficoDlg(DlgPropGrafico& datos, QWidget* parent)
    : kit::Dialog(Plantilla(), parent), datos_(datos) {
  // Entering the number field stores the series shown; leaving it shows the
  // series typed there (held within the series).
  OnFocusIn(kIdNumeroSerie, [this] {
    if (NumSeries() > 0) GuardarSerie(SerieDelCampo());
  });
  OnFocusOut(kIdNumeroSerie, [this] {
    if (NumSeries() == 0) return;
    const int i = SerieDelCampo();
    SetInt(kIdNumeroSerie, i + 1);
    MostrarSerie(i);
  });
  OnStep(kIdGiroSerie, [this](int pos, int delta) {
    // nueva is the zero-based target: pos 2 with delta -1 gives 0, so series index 1 is saved and
    // series 0 is shown. Below the first series the field becomes "1", and past the last it
    // becomes the series count. In those two cases no series is saved or shown.
    const int nueva = pos + delta - 1;
    if (nueva < 0) {
      SetText(kIdNumeroSerie, "1");
    } else if (nueva >= NumSeries()) {
      SetInt(kIdNumeroSerie, NumSeries());
    } else {
      GuardarSerie(pos - 1);
      MostrarSerie(nueva);
    }
    return true;
  });
  OnClick(kIdCambiarColor, [this] {
    // The picker starts from the series' colour. A cancelled picker changes nothing; a chosen
    // colour is stored and the swatch is repainted.
    if (NumSeries() == 0) return;
    const int i = SerieDelCampo();
    Rgb color = datos_.series[static_cast<std::size_t>(i)].color;
    if (!kit::ChooseColor(this, color)) return;
    datos_.series[static_cast<std::size_t>(i)].color = color;
    MostrarSerie(i);
  });
  OnClick(kIdCambiarEscala,
          [this] { CambiarFuente(kIdMuestraEscala, datos_.fuenteEscala, kTextoEscala); });
  OnClick(kIdCambiarLeyenda,
          [this] { CambiarFuente(kIdMuestraLeyenda, datos_.fuenteLeyenda, kTextoLeyenda); });
  OnClick(kIdCambiarEjes, [this] { CambiarFuente(kIdMuestraEjes, datos_.fuenteEjes, kTextoEjes); });
  OnClick(kIdCambiarTitulo,
          [this] { CambiarFuente(kIdMuestraTitulo, datos_.fuenteTitulo, kTextoTitulo); });
}

void CPropGraficoDlg::DataExchange(kit::Exchange& dx) {
  dx.Text(kIdAncho, datos_.ancho);
  dx.Text(kIdAlto, datos_.alto);
  // Width and height are checked right after their text is exchanged.
  ComprobarTamano(dx, kIdAncho, datos_.ancho);
  ComprobarTamano(dx, kIdAlto, datos_.alto);
  dx.Check(kIdRejilla, datos_.rejilla);
  dx.Text(kIdTituloX, datos_.tituloX);
  dx.Text(kIdTituloY, datos_.tituloY);
  dx.Text(kIdTitulo, datos_.titulo);
  // The axis limits: a number the chart can hold, as typed; what the chart
  // showed stays.
  const std::pair<int, std::string*> limites[] = {{kIdXMin, &datos_.xMin},
                                                  {kIdXMax, &datos_.xMax},
                                                  {kIdYMin, &datos_.yMin},
                                                  {kIdYMax, &datos_.yMax}};
  for (const auto& [id, texto] : limites) {
    dx.Text(id, *texto);
    double v = 0.0;
    // A limit is checked only when saving and only when it was typed into. A limit left untouched
    // keeps the chart's text even when the chart's range would not hold it.
    if (!dx.Saving() || !Typed(id)) continue;
    const std::string mensaje =
        ComprobarNumeroTecleado(*texto, RangoLimiteGrafica(datos_.decimales), v);
    if (!mensaje.empty()) dx.Fail(id, mensaje);
  }
  // Each axis runs from its minimum up to a greater maximum.
  const std::tuple<int, const std::string*, const std::string*, const char*> ejes[] = {
      {kIdXMin, &datos_.xMin, &datos_.xMax, "x"}, {kIdYMin, &datos_.yMin, &datos_.yMax, "y"}};
  for (const auto& [id, minimo, maximo, eje] : ejes) {
    if (!dx.Saving()) break;
    const auto a = LeerNumeroTecleado(*minimo);
    const auto b = LeerNumeroTecleado(*maximo);
    // The check runs only when both limits read as numbers. For example, xMin "10" with xMax "10"
    // fails on the x minimum field.
    if (a && b && !(*a < *b))
      dx.Fail(id, std::string("El mínimo del eje ") + eje + " debe ser menor que el máximo.");
  }
  dx.Radio(kIdLeyenda, datos_.posLeyenda);
}

void CPropGraficoDlg::OnInit() {
  // Reset here, so only fonts picked during this run set the flag.
  datos_.fuentesCambiadas = false;
  auto* muestra = Get<QLabel>(kIdColor);
  // The frame and the background fill let the palette's Window colour show as the swatch.
  muestra->setFrameStyle(QFrame::Box | QFrame::Plain);
  muestra->setAutoFillBackground(true);
  // The range is at least 1, so a chart without series still gets a valid up-down range.
  SetRange(kIdGiroSerie, 1, std::max(1, NumSeries()));
  SetPos(kIdGiroSerie, 1);
  if (NumSeries() > 0) {
    MostrarSerie(0);
  } else {
    // A chart without series has nothing to edit here.
    for (int id : {kIdNumeroSerie, kIdGiroSerie, kIdNombre, kIdEstilo, kIdCambiarColor})
      Enable(id, false);
  }
  MostrarFuente(kIdMuestraEscala, datos_.fuenteEscala, kTextoEscala);
  MostrarFuente(kIdMuestraLeyenda, datos_.fuenteLeyenda, kTextoLeyenda);
  MostrarFuente(kIdMuestraEjes, datos_.fuenteEjes, kTextoEjes);
  MostrarFuente(kIdMuestraTitulo, datos_.fuenteTitulo, kTextoTitulo);
}

void CPropGraficoDlg::OnOK() {
  // The series shown is stored before the base class closes the dialog, because the up-down and
  // the focus handlers store a series only when moving to another.
  if (NumSeries() > 0) GuardarSerie(SerieDelCampo());
  kit::Dialog::OnOK();
}

int CPropGraficoDlg::SerieDelCampo() const {
  // For example, with 3 series a typed 9 gives index 2 and a typed 0 gives index 0.
  return std::clamp(Integer(kIdNumeroSerie), 1, std::max(1, NumSeries())) - 1;
}

void CPropGraficoDlg::MostrarSerie(int i) {
  const SerieGrafica& s = datos_.series[static_cast<std::size_t>(i)];
  SetText(kIdNombre, s.etiqueta);
  const int entrada = EntradaDeEstilo(s.estilo);
  // The style combo keeps its previous entry when the style is not in kEstilosSerie.
  if (entrada >= 0) SetCurSel(kIdEstilo, entrada);
  auto* muestra = Get<QLabel>(kIdColor);
  QPalette p = muestra->palette();
  p.setColor(QPalette::Window, QColor(RgbRed(s.color), RgbGreen(s.color), RgbBlue(s.color)));
  muestra->setPalette(p);
}

void CPropGraficoDlg::GuardarSerie(int i) {
  SerieGrafica& s = datos_.series[static_cast<std::size_t>(i)];
  s.etiqueta = Text(kIdNombre);
  const int entrada = CurSel(kIdEstilo);
  // The style is written only when the combo has a selection; the name is always written.
  if (entrada >= 0) s.estilo = kEstilosSerie[entrada];
}

namespace {

// The room a field gives its text: the style's contents less the field's
// own margins around the line (2 pixels across, 1 up and down).
QRect SitioTexto(const QLineEdit* e) {
  // Builds the frame option the field's style draws with: the field's rect and, when it has a
  // frame, the default frame width. The style's contents rect then has the field's text margins
  // and the fixed 2/1 pixel inset removed.
  QStyleOptionFrame o;
  o.initFrom(e);
  o.rect = e->rect();
  o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
  return r.marginsRemoved(e->textMargins()).adjusted(2, 1, -2, -1);
}

// The font a sample shows its text in: the chosen one, made smaller (face
// and style kept) until the text stands whole in the field.
QFont FuenteMuestra(const QLineEdit* e, QFont f, const QString& texto) {
  // The size drops by 5% each pass, with a floor of 4 points: 12 pt becomes 11.4 pt, then 10.83
  // pt, and so on, until the text fits both ways. A font set in pixels reports a point size of -1,
  // which is at or below 4, so it is returned unchanged at once.
  const QRect sitio = SitioTexto(e);
  for (;;) {
    const QFontMetrics fm(f);
    // The field keeps room for the cursor and the font's overhanging glyphs.
    const int ancho = fm.horizontalAdvance(texto) + 1 + std::max(0, -fm.minLeftBearing()) +
                      std::max(0, -fm.minRightBearing());
    if ((ancho <= sitio.width() && fm.height() <= sitio.height()) ||
        f.pointSizeF() <= 4.0)
      return f;
    f.setPointSizeF(std::max(4.0, f.pointSizeF() * 0.95));
  }
}

}  // namespace

void CPropGraficoDlg::MostrarFuente(int idMuestra, const LogFont& fuente, const char* texto) {
  auto* e = Get<QLineEdit>(idMuestra);
  // The font is fitted to the chosen font's size before the sample text is set again.
  SetText(idMuestra, "");
  e->setFont(FuenteMuestra(e, kit::ToQFont(fuente), QString::fromUtf8(texto)));
  SetText(idMuestra, texto);
  // Puts the cursor at the start, so the beginning of the text shows if it still overflows at 4
  // points.
  e->setCursorPosition(0);
}

void CPropGraficoDlg::CambiarFuente(int idMuestra, LogFont& fuente, const char* texto) {
  // The picker works on a copy, so a cancelled choice leaves the record's font and the flag
  // untouched.
  LogFont elegida = fuente;
  if (!kit::ChooseFont(this, elegida)) return;
  fuente = elegida;
  datos_.fuentesCambiadas = true;
  MostrarFuente(idMuestra, fuente, texto);
}

bool EjecutarPropGrafico(QWidget* padre, DlgPropGrafico& d) {
  // Runs the dialog through EjecutarSobreCopia on the record.
  return EjecutarSobreCopia<CPropGraficoDlg>(padre, d);
}

void RegistrarPropGrafico(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgPropGrafico>(EjecutarPropGrafico);
}

}  // namespace vardo
