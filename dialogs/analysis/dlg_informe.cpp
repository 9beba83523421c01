/*
 * Builds the five pages of the "Informe" property sheet from check-box templates. Each page's
 * boxes are bound to one span of flags inside a single OpcionesInforme owned by the sheet. The DT
 * min page also exchanges its range and point count, and it rewrites those boxes' texts when focus
 * leaves them. The sheet resets the options before each build, and EjecutarInforme copies them out
 * only on OK.
 */
#include "dialogs/analysis/dlg_informe.h"

#include <algorithm>
#include <optional>

#include "app/qt/fabrica_dialogos_qt.h"
#include "platform/core/numero_tecleado.h"

namespace vardo {

namespace {

// Page geometry in dialog units: the pages share one size, wide enough for
// the five tabs in one row.
constexpr int kAnchoPagina = 292;
constexpr int kAltoPagina = 174;
constexpr int kMargen = 7;
// Check box i sits at 22 + 11·i. With the 13 stream boxes the last one is at 154 and ends at 164
// (height 10), inside the page height of 174.
constexpr int kPrimeraFila = 22;
constexpr int kFila = 11;

constexpr const char* kSenale = "Señale los datos que desea que aparezcan en el informe:";

// The ids run primerId, primerId+1, … in text order. DataExchange pairs id primerId+i with flag i,
// so each text list must stay in the order of its page's flags.
kit::Template Casillas(const char* titulo, int primerId, std::span<const char* const> textos) {
  using namespace kit;
  Template t{titulo, kAnchoPagina, kAltoPagina, {Label(kSenale, kMargen, 7, kAnchoPagina - 14, 8)}};
  for (std::size_t i = 0; i < textos.size(); ++i)
    t.controls.push_back(Check(primerId + static_cast<int>(i), textos[i], kMargen + 4,
                               kPrimeraFila + static_cast<int>(i) * kFila, kAnchoPagina - 22, 10));
  return t;
}

// The id blocks do not overlap: streams 1000–1012, exchangers 1020–1024, loops 1030–1032, DT min
// charts 1040–1046, utilities 1050–1055, and the DT min range boxes 1060–1062.
constexpr const char* kTextosCorrientes[] = {
    "Curvas Compuestas",
    "Correlaciones de costes y coeficientes de transmisión de calor",
    "Criterios de factibilidad y matrices de emparejamientos posibles",
    "Curvas Grand Compuestas",
    "Propiedades físicas",
    "Tabla de corrientes",
    "Vadizod",
    "Área y costes mínimos",
    "Estimación de coeficientes de transmisión de calor",
    "Tabla de entalpías de corrientes no lineales",
    "Áreas de Integridad",
    "Curvas Compuestas con Servicios",
    "Diferencia de Temperaturas disponible",
};
constexpr const char* kTextosCambiadores[] = {
    "Tabla de cambiadores",
    "Especificaciones de los cambiadores",
    "Análisis del problema remanente",
    "Diagrama de Trama",
    "Emparejamientos a través del pinch",
};
constexpr const char* kTextosAnillos[] = {
    "Anillos y Sendas",
    "Matriz de Adyacencia de Nodos",
    "Matriz de transmisión de perturbaciones",
};
constexpr const char* kTextosDTMinima[] = {
    "Variación del Área Mínima con DT mínima",
    "Variación de los costes del Inmovilizado con DT mínima",
    "Variación de los Costes de Operación con DT mínima",
    "Variación de los Costes Totales con DT mínima",
    "Variación del Número Mínimo de Cambiadores con DT mínima",
    "Variación de la Temperatura de Pinch con DT mínima",
    "Variación de los Servicios Generales con DT mínima",
};
constexpr const char* kTextosServicios[] = {
    "Correlaciones de costes y coeficientes de transmisión de calor",
    "Costes de Operación",
    "Tabla de entalpía de Servicios No Lineales",
    "Estimación de coeficientes de transmisión de calor",
    "Propiedades Físicas",
    "Tabla de Servicios",
};

// The group sits 6 units under the last of the 7 chart boxes: y = 22 + 7·11 + 6 = 105. Its rows
// are at y+14+15·i (119, 134 and 149), and its height of 62 ends it at 167, within the page height
// of 174.
kit::Template PlantillaDTMinima() {
  using namespace kit;
  using D = CInfDTMinDlg;
  Template t = Casillas("DT mínima", D::kPrimerId, kTextosDTMinima);
  const int y = kPrimeraFila + static_cast<int>(std::size(kTextosDTMinima)) * kFila + 6;
  const int xEdit = 176;
  t.controls.push_back(Group("Intervalo de DT mínima", kMargen, y, kAnchoPagina - 14, 62));
  const struct {
    const char* texto;
    int id;
    const char* unidad;
  } filas[] = {{"Diferencia de temperaturas mínima inicial:", D::kInicial, "K"},
               {"Diferencia de temperaturas mínima final:", D::kFinal, "K"},
               {"Número de puntos de la gráfica:", D::kPuntos, nullptr}};
  // The point-count row has no unit, so only the two DT rows get a "K" label after the box.
  for (int i = 0; i < 3; ++i) {
    const int yi = y + 14 + i * 15;
    t.controls.push_back(Label(filas[i].texto, kMargen + 8, yi + 2, xEdit - kMargen - 12, 8));
    t.controls.push_back(Edit(filas[i].id, xEdit, yi, 56, 12));
    if (filas[i].unidad) t.controls.push_back(Label(filas[i].unidad, xEdit + 60, yi + 2, 12, 8));
  }
  return t;
}

}  // namespace

// ------------------------------------------------------------------ pages

CInfPaginaDlg::CInfPaginaDlg(kit::Template plantilla, int primerId, std::span<bool> marcas)
    : kit::Page(std::move(plantilla)), primerId_(primerId), marcas_(marcas) {}

void CInfPaginaDlg::DataExchange(kit::Exchange& dx) {
  for (std::size_t i = 0; i < marcas_.size(); ++i)
    dx.Check(primerId_ + static_cast<int>(i), marcas_[i]);
}

CInfCorrDlg::CInfCorrDlg(OpcionesInforme& o)
    : CInfPaginaDlg(Casillas("Corrientes", kPrimerId, kTextosCorrientes), kPrimerId, o.corrientes) {}

CInfoCambDlg::CInfoCambDlg(OpcionesInforme& o)
    : CInfPaginaDlg(Casillas("Cambiadores", kPrimerId, kTextosCambiadores), kPrimerId,
                    o.cambiadores) {}

CInfAnillosDlg::CInfAnillosDlg(OpcionesInforme& o)
    : CInfPaginaDlg(Casillas("Anillos y Sendas", kPrimerId, kTextosAnillos), kPrimerId, o.anillos) {}

CInfServiciosDlg::CInfServiciosDlg(OpcionesInforme& o)
    : CInfPaginaDlg(Casillas("Servicios", kPrimerId, kTextosServicios), kPrimerId, o.servicios) {}

// Each range box is put right as soon as the user leaves it, before OK reads it.
CInfDTMinDlg::CInfDTMinDlg(OpcionesInforme& o)
    : CInfPaginaDlg(PlantillaDTMinima(), kPrimerId, o.dtMinima), o_(o) {
  OnFocusOut(kInicial, [this] { ComprobarInicial(); });
  OnFocusOut(kFinal, [this] { ComprobarFinal(); });
  OnFocusOut(kPuntos, [this] { ComprobarPuntos(); });
}

// The flags go first, through the base page, because the check below needs to know which charts
// are ticked.
void CInfDTMinDlg::DataExchange(kit::Exchange& dx) {
  CInfPaginaDlg::DataExchange(dx);
  dx.Double(kInicial, o_.dtInicial, RangoNumero::DTMin());
  dx.Double(kFinal, o_.dtFinal, RangoNumero::DTMin());
  dx.Int(kPuntos, o_.puntos);
  // The check runs only on saving with a start of 0 or below. Such a start is refused only while
  // at least one DT min chart is ticked.
  if (!dx.Saving() || o_.dtInicial > 0.0) return;
  for (bool grafica : o_.dtMinima)
    if (grafica) dx.Fail(kInicial, kMsgDTInicialInforme);
}

namespace {

// A box's number by the rule; none for a text that OK will refuse.
std::optional<double> Valor(const kit::ControlHost& h, int id) {
  return LeerNumeroTecleado(h.Text(id));
}

}  // namespace

// A value must be above 0 as well as inside the DT min range, so that a correction written into a
// box is never one the check above refuses.
bool CInfDTMinDlg::Escribible(double dt) { return dt > 0.0 && RangoNumero::DTMin().Contiene(dt); }

// The fix-ups change only the boxes' texts, as typed; OK reads them. A box
// that holds no number is left for OK to refuse. Every value written here
// is one OK takes: a DT min of the field's range that a chart may start
// from.
void CInfDTMinDlg::ComprobarInicial() {
  // For example, a start of 5 with an end of 3 writes a start of 2. A start of 5 with an end of
  // 0.5 would need -0.5, so the end goes up to 6 instead. A negative start is first written as 1
  // and then compared with the end.
  auto inicial = Valor(*this, kInicial);
  if (!inicial) return;
  if (*inicial < 0.0) {
    SetText(kInicial, "1");
    inicial = 1.0;
  }
  const auto fin = Valor(*this, kFinal);
  if (!fin || !(*inicial > *fin)) return;
  if (Escribible(*fin - 1.0)) {
    SetNumber(kInicial, *fin - 1.0);
  } else {
    // An end of 1 K or less leaves no start below it: the start just typed
    // stays and the end goes above it.
    SubirFinal(*inicial);
  }
}

// For example, an end of 2 after a start of 4 becomes 5. A negative end is first written as 1, and
// it is then raised the same way if it still lies below the start.
void CInfDTMinDlg::ComprobarFinal() {
  auto fin = Valor(*this, kFinal);
  if (!fin) return;
  if (*fin < 0.0) {
    SetText(kFinal, "1");
    fin = 1.0;
  }
  const auto inicial = Valor(*this, kInicial);
  if (inicial && *fin < *inicial) SubirFinal(*inicial);
}

void CInfDTMinDlg::SubirFinal(double inicial) {
  // Capped at the range's maximum, so a start that is already at the maximum leaves an end equal
  // to it.
  SetNumber(kFinal, std::min(inicial + 1.0, RangoNumero::DTMin().maximo));
}

void CInfDTMinDlg::ComprobarPuntos() {
  // Only a lower limit is applied here: 10 replaces anything fewer, and larger counts stand.
  if (Integer(kPuntos) < 10) SetText(kPuntos, "10");
}

// ------------------------------------------------------------------ sheet

CInforme::CInforme(QWidget* parent)
    : kit::PropertySheet("Informe", parent),
      corrientes_(opciones_),
      cambiadores_(opciones_),
      anillos_(opciones_),
      servicios_(opciones_),
      dtMinima_(opciones_) {
  // The order the pages are added in is the order of the tabs.
  AddPage(corrientes_);
  AddPage(cambiadores_);
  AddPage(anillos_);
  AddPage(servicios_);
  AddPage(dtMinima_);
}

// The options are reset before the base builds the pages, so every page loads the defaults rather
// than the previous choice.
void CInforme::BeforeBuild() {
  opciones_ = OpcionesInforme{};
  kit::PropertySheet::BeforeBuild();
}

// The options are copied out only on OK. Cancel leaves d.opciones as it was.
bool EjecutarInforme(QWidget* padre, DlgInforme& d) {
  CInforme hoja(padre);
  if (hoja.Run() != kit::kIdOk) return false;
  d.opciones = hoja.Opciones();
  return true;
}

void RegistrarInforme(FabricaDialogosQt& fabrica) { fabrica.Registrar<DlgInforme>(EjecutarInforme); }

}  // namespace vardo
