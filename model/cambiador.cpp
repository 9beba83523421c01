/*
 * Implements the exchanger record: storing and comparing its set values, telling which ends are
 * known before calculation, rescaling and drawing its two end circles on the grid, and reading and
 * writing its stored form. Drawing runs in two stages. Dibujar re-centres the stored end
 * rectangles as circles of the display size, then asks Rotulos for every text and box with its
 * rectangle and writes them, lifting only the end temperatures clear of texts already on the grid.
 * Rotulos works on re-centred copies, so called alone it gives the same placement Dibujar would
 * use. Copies go through the assignment operator, and loading from an archive relies on that
 * operator to keep the fields it does not assign.
 */
#include "model/cambiador.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/constantes.h"
#include "platform/core/numtext.h"

namespace vardo {

namespace {

// An end whose rectangle top is at or above this lies outside the drawn grid
// (the ordering parks hidden ends there).
constexpr std::int32_t kTopOculto = 1000;

// Integer coordinate from a sum computed in double, so no int32 overflow.
std::int32_t Coord(double v) { return TruncCoord(v); }

// Turns rc into a square of half-side r around its current centre; the centre is taken in 64 bits
// so that right - left cannot overflow. With r = 325, a rectangle from 1000 to 2000 across becomes
// 1175 to 1825.
void Recentrar(Rect& rc, double r) {
  const std::int64_t cx = rc.left + (std::int64_t{rc.right} - rc.left) / 2;
  const std::int64_t cy = rc.top + (std::int64_t{rc.bottom} - rc.top) / 2;
  rc.left = Coord(static_cast<double>(cx) - r);
  rc.right = Coord(static_cast<double>(cx) + r);
  // y grows upwards: the top edge lies above the centre.
  rc.top = Coord(static_cast<double>(cy) + r);
  rc.bottom = Coord(static_cast<double>(cy) - r);
}

// Rebuilds an end rectangle after a rescale: the left edge is scaled by fx about x = 1500, a
// centre height comes from the top edge scaled by fy, and the rectangle is rebuilt 650 wide and
// 650 high from those two values, whatever its size was. For example fx = 2 moves left 2000 to
// 2500 and right to 3150.
void EscalarRect(Rect& rc, double fx, double fy) {
  const std::int32_t left = Coord((static_cast<double>(rc.left) - 1500.0) * fx + 1500.0);
  const std::int32_t cy = Coord((static_cast<double>(rc.top) + 1175.0) * fy - 1500.0);
  rc.left = left;
  rc.right = Coord(static_cast<double>(left) + 650.0);
  rc.bottom = Coord(static_cast<double>(cy) - 325.0);
  rc.top = Coord(static_cast<double>(cy) + 325.0);
}

// Before calculation only the duty-given mode knows any end. A stream end, typed value or pinch
// counts at once, and an end taken from another exchanger counts only once the calculation has
// linked it (enlace 0 or more); every other mode answers 0.
int ExtremoConocido(std::int32_t modo, std::int32_t tipo, std::int32_t enlace) {
  if (modo != kModoQ) return 0;
  if (tipo == kTipoExtremo || tipo == kTipoValor || tipo == kTipoPinch) return 1;
  if (tipo == kTipoCambiador && enlace >= 0) return 1;
  return 0;
}

// Label of the exchanger's number: C before it when the hot side is the generic utility, R when
// the cold side is, else C or R when the hot or cold side is a utility, else the bare number. The
// generic checks come first, so numero 3 with a generic hot side and a utility cold side gives C3.
std::string Etiqueta(std::int32_t refCaliente, std::int32_t refFria, int numero) {
  const char* formato = "%d";
  if (refCaliente == kRefGenerico)
    formato = "C%d";
  else if (refFria == kRefGenerico)
    formato = "R%d";
  else if (EsServicio(refCaliente))
    formato = "C%d";
  else if (EsServicio(refFria))
    formato = "R%d";
  // 32 bytes hold any int32 with its one-letter prefix, so snprintf never cuts the text.
  char buf[32];
  std::snprintf(buf, sizeof buf, formato, numero);
  return buf;
}

}  // namespace

// All fields start from their defaults; SetEspecificacion then stores the set values, and its
// changed flag is not needed here.
CCambiador::CCambiador(std::int32_t modo_, std::int32_t tipoEC, double valorEC,
                       std::int32_t tipoSC, double valorSC, std::int32_t tipoEF,
                       double valorEF, std::int32_t tipoSF, double valorSF,
                       std::int32_t tipoQ_, double valorQ_) {
  SetEspecificacion(tipoQ_, tipoEC, tipoEF, tipoSC, tipoSF, 0, valorQ_, valorEC, valorEF, valorSC,
                    valorSF, modo_, 0);
}

// Members first take their default initializers, so the fields the assignment skips (colour,
// links, pinches, dtMin) start at their defaults.
CCambiador::CCambiador(const CCambiador& o) { *this = o; }

// Copies the set values, sides, results, display format, rectangles and columnaProvisional. color,
// the enlace* links, tPinch, dtMin and pinchesServicio stay as the target had them.
CCambiador& CCambiador::operator=(const CCambiador& o) {
  if (this == &o) return *this;
  tipoQ = o.tipoQ;
  tipoEntradaCaliente = o.tipoEntradaCaliente;
  tipoEntradaFria = o.tipoEntradaFria;
  tipoSalidaCaliente = o.tipoSalidaCaliente;
  tipoSalidaFria = o.tipoSalidaFria;
  valorQ = o.valorQ;
  valorEntradaCaliente = o.valorEntradaCaliente;
  valorEntradaFria = o.valorEntradaFria;
  valorSalidaCaliente = o.valorSalidaCaliente;
  valorSalidaFria = o.valorSalidaFria;
  modo = o.modo;
  ladoCaliente = o.ladoCaliente;
  ladoFrio = o.ladoFrio;
  q = o.q;
  tEntradaCaliente = o.tEntradaCaliente;
  tSalidaCaliente = o.tSalidaCaliente;
  tEntradaFria = o.tEntradaFria;
  tSalidaFria = o.tSalidaFria;
  calculado = o.calculado;
  verQ = o.verQ;
  verSalidaFria = o.verSalidaFria;
  verEntradaFria = o.verEntradaFria;
  verSalidaCaliente = o.verSalidaCaliente;
  verEntradaCaliente = o.verEntradaCaliente;
  posicionNumero = o.posicionNumero;
  tamano = o.tamano;
  rectCaliente = o.rectCaliente;
  rectFrio = o.rectFrio;
  columnaProvisional = o.columnaProvisional;
  return *this;
}

void CCambiador::SetLadoCaliente(std::int32_t ref, double t1, double t2, double h, double cp) {
  ladoCaliente = LadoCambiador{ref, t1, t2, h, cp};
}

void CCambiador::SetLadoFrio(std::int32_t ref, double t1, double t2, double h, double cp) {
  ladoFrio = LadoCambiador{ref, t1, t2, h, cp};
}

int CCambiador::SetEspecificacion(std::int32_t tQ, std::int32_t tEC, std::int32_t tEF,
                                  std::int32_t tSC, std::int32_t tSF, std::int32_t,
                                  double vQ, double vEC, double vEF, double vSC, double vSF,
                                  std::int32_t nuevoModo, std::int32_t) {
  // Every comparison is against the fields as they stood before this call, so the duty test below
  // reads the old mode. The two unnamed reserved arguments are ignored.
  int cambio = 0;
  if (tipoQ != tQ || tipoEntradaCaliente != tEC || tipoEntradaFria != tEF ||
      tipoSalidaCaliente != tSC || tipoSalidaFria != tSF || modo != nuevoModo)
    cambio = 1;
  if (valorEntradaCaliente != vEC || valorEntradaFria != vEF || valorSalidaCaliente != vSC ||
      valorSalidaFria != vSF)
    cambio = 1;
  // In modes 2 and 3 the duty value is the network calculation's own, not
  // the engineer's.
  if ((modo == kModoQ || modo == kModoTemperaturas) && valorQ != vQ) cambio = 1;

  // All values are stored even when nothing changed; the result only reports the comparison.
  tipoQ = tQ;
  tipoEntradaCaliente = tEC;
  tipoEntradaFria = tEF;
  tipoSalidaCaliente = tSC;
  tipoSalidaFria = tSF;
  valorQ = vQ;
  valorEntradaCaliente = vEC;
  valorEntradaFria = vEF;
  valorSalidaCaliente = vSC;
  valorSalidaFria = vSF;
  modo = nuevoModo;
  return cambio;
}

void CCambiador::SetFormato(std::int32_t vEC, std::int32_t vSC, std::int32_t vEF,
                            std::int32_t vSF, std::int32_t vQ, std::int32_t pos, double t) {
  verEntradaCaliente = vEC;
  verSalidaCaliente = vSC;
  verEntradaFria = vEF;
  verSalidaFria = vSF;
  verQ = vQ;
  posicionNumero = pos;
  tamano = t;
}

int CCambiador::EntradaCalienteConocida() const {
  return ExtremoConocido(modo, tipoEntradaCaliente, enlaceEntradaCaliente);
}
int CCambiador::SalidaCalienteConocida() const {
  return ExtremoConocido(modo, tipoSalidaCaliente, enlaceSalidaCaliente);
}
int CCambiador::EntradaFriaConocida() const {
  return ExtremoConocido(modo, tipoEntradaFria, enlaceEntradaFria);
}
int CCambiador::SalidaFriaConocida() const {
  return ExtremoConocido(modo, tipoSalidaFria, enlaceSalidaFria);
}

void CCambiador::Escalar(double fx, double fy) {
  EscalarRect(rectCaliente, fx, fy);
  EscalarRect(rectFrio, fx, fy);
}

// An end is drawn unless its side is the generic utility or its rectangle top was parked at
// kTopOculto or above. A rectangle still at 0 counts as drawable here, since Dibujar tests the
// unplaced case itself.
bool CCambiador::DibujaCaliente() const {
  return ladoCaliente.ref != kRefGenerico && rectCaliente.top < kTopOculto;
}

bool CCambiador::DibujaFria() const {
  return ladoFrio.ref != kRefGenerico && rectFrio.top < kTopOculto;
}

// Builds the label list from re-centred copies of the end rectangles, leaving the stored ones
// untouched so the method stays const. Each rectangle is built downward from its top because y
// grows upwards.
std::vector<CCambiador::Rotulo> CCambiador::Rotulos(Dc& dc, int numero, int calienteArriba) const {
  constexpr std::int64_t kHueco = 50;  // between a circle and a text beside it
  // Circle radius from the display size: the default 6.5 gives 325, a circle 650 across.
  const double r = tamano * 50.0;
  Rect rc = rectCaliente, rf = rectFrio;
  Recentrar(rc, r);
  Recentrar(rf, r);
  const bool dibujaCaliente = DibujaCaliente();
  const bool dibujaFria = DibujaFria();

  std::vector<Rotulo> out;
  auto texto = [&](Rotulo::Tipo tipo, std::int64_t x, std::int64_t y, const std::string& t) {
    const Point e = dc.TextExtent(t);
    out.push_back(
        {tipo, t, Rect{Saturar32(x), Saturar32(y), Saturar32(x + e.x), Saturar32(y - e.y)}});
  };
  auto centroX = [](const Rect& e) { return std::int64_t{e.left} + (std::int64_t{e.right} - e.left) / 2; };
  auto centroY = [](const Rect& e) { return std::int64_t{e.top} + (std::int64_t{e.bottom} - e.top) / 2; };

  // Which end carries the number and which the duty box.
  const Rect* extremoNumero = nullptr;
  const Rect* extremoQ = nullptr;
  // With both ends drawn, the number goes on the upper end and the duty box on the lower. With one
  // end drawn both go on it, and with none neither is written.
  if (dibujaCaliente && dibujaFria) {
    extremoNumero = calienteArriba == 1 ? &rc : &rf;
    extremoQ = calienteArriba == 1 ? &rf : &rc;
  } else if (dibujaCaliente) {
    extremoNumero = extremoQ = &rc;
  } else if (dibujaFria) {
    extremoNumero = extremoQ = &rf;
  }

  if (extremoNumero) {
    const std::string etiqueta = Etiqueta(ladoCaliente.ref, ladoFrio.ref, numero);
    const Point e = dc.TextExtent(etiqueta);
    // Centred on the end's x. Inside the circle the text's top stands half its height above the
    // centre, which centres it vertically; above the circle its bottom stands kHueco over the
    // circle's top. Any other posicionNumero writes no number.
    const std::int64_t x = centroX(*extremoNumero) - e.x / 2;
    if (posicionNumero == 0)  // inside the circle
      texto(Rotulo::Numero, x, centroY(*extremoNumero) + e.y / 2, etiqueta);
    else if (posicionNumero == 1)  // above it
      texto(Rotulo::Numero, x, std::int64_t{extremoNumero->top} + kHueco + e.y, etiqueta);
  }

  if (extremoQ && verQ) {
    // A box under the circle, wide and high enough for its text.
    const std::string t = NumTexto(q, 6);
    const Point e = dc.TextExtent(t);
    const std::int64_t cx = centroX(*extremoQ);
    const std::int64_t b = extremoQ->bottom;
    // The box is at least 1150 wide and 500 high and grows with its text: a text 1000 wide makes
    // it 1200 wide. It hangs 100 below the circle, and its text is centred in it both ways.
    const std::int64_t ancho = std::max<std::int64_t>(1150, std::int64_t{e.x} + 200);
    const std::int64_t alto = std::max<std::int64_t>(500, std::int64_t{e.y} + 140);
    out.push_back({Rotulo::Caja, std::string(),
                   Rect{Saturar32(cx - ancho / 2), Saturar32(b - 100),
                        Saturar32(cx - ancho / 2 + ancho), Saturar32(b - 100 - alto)}});
    texto(Rotulo::Calor, cx - e.x / 2, b - 100 - (alto - e.y) / 2, t);
  }

  // End temperatures above the line: the hot side flows left to right, the
  // cold side right to left; each text beside its circle.
  auto lado = [&](const Rect& e, double tIzquierda, bool verIzquierda, double tDerecha,
                  bool verDerecha) {
    // Temperatures stand 470 above the circle's centre. The left one is right-aligned kHueco
    // before the circle, and the right one starts kHueco after it.
    const std::int64_t y = centroY(e) + 470;
    if (verIzquierda) {
      const std::string t = NumTexto(tIzquierda, 6);
      texto(Rotulo::Temperatura, std::int64_t{e.left} - kHueco - dc.TextExtent(t).x, y, t);
    }
    if (verDerecha)
      texto(Rotulo::Temperatura, std::int64_t{e.right} + kHueco, y, NumTexto(tDerecha, 6));
  };
  if (dibujaCaliente)
    lado(rc, tEntradaCaliente, verEntradaCaliente != 0, tSalidaCaliente, verSalidaCaliente != 0);
  // The cold side flows the other way, so its outlet goes left and its inlet right.
  if (dibujaFria) lado(rf, tSalidaFria, verSalidaFria != 0, tEntradaFria, verEntradaFria != 0);
  return out;
}

void CCambiador::Dibujar(Dc& dc, int numero, int calienteArriba, const std::vector<Rect>& ocupados) {
  // An end rectangle that was never placed has top 0; nothing is drawn only when both ends are in
  // that state.
  if (rectCaliente.top == 0 && rectFrio.top == 0) return;  // not placed

  const double r = tamano * 50.0;
  // Unlike Rotulos, this re-centres the stored rectangles, so every later reader sees circles of
  // the current display size.
  Recentrar(rectCaliente, r);
  Recentrar(rectFrio, r);

  // The previous pen is put back at the end, but the text colour is reset to 0 rather than
  // restored.
  const Pen anterior = dc.SelectPen(Pen{PenStyle::Solid, 1, color});
  dc.SetTextColor(color);

  const bool dibujaCaliente = DibujaCaliente();
  const bool dibujaFria = DibujaFria();
  const Rect& rc = rectCaliente;
  const Rect& rf = rectFrio;

  if (dibujaCaliente) dc.Ellipse(rc);
  if (dibujaFria) dc.Ellipse(rf);

  // The connecting line runs from the bottom of the upper circle to the top of the lower one, both
  // at the circle's centre x (left + r).
  if (dibujaCaliente && dibujaFria) {
    if (calienteArriba == 1) {
      dc.MoveTo(Coord(rc.left + r), rc.bottom);
      dc.LineTo(Coord(rf.left + r), rf.top);
    } else {
      dc.MoveTo(Coord(rf.left + r), rf.bottom);
      dc.LineTo(Coord(rc.left + r), rc.top);
    }
  }

  // A temperature that would stand on one of the texts `ocupados` (an end
  // moved by hand onto a row's label) moves up past each one (each at most
  // once, so this ends).
  auto subir = [&](const Rect& t) {
    constexpr std::int64_t kHolgura = 50;
    const std::int64_t alto = std::int64_t{t.top} - t.bottom;
    std::int64_t arriba = t.top;
    // Repeats the pass until no occupied text overlaps, since lifting past one text can land the
    // label on another. arriba only grows, so once a label is above a text it never meets that
    // text again.
    for (bool movida = true; movida;) {
      movida = false;
      for (const Rect& o : ocupados)
        if (t.left < o.right && t.right > o.left && arriba > o.bottom && arriba - alto < o.top) {
          arriba = std::int64_t{o.top} + kHolgura + alto;
          movida = true;
        }
    }
    return Saturar32(arriba);
  };
  // Only temperatures are lifted; the number, the duty text and the box keep the places Rotulos
  // gave them.
  for (const Rotulo& t : Rotulos(dc, numero, calienteArriba)) {
    if (t.tipo == Rotulo::Caja)
      dc.Rectangle(t.rect);
    else
      dc.TextOut(t.rect.left, t.tipo == Rotulo::Temperatura ? subir(t.rect) : t.rect.top, t.texto);
  }

  dc.SelectPen(anterior);
  dc.SetTextColor(0);
}

namespace {

// A side's stream reference as the file numbers it (utility k as 1000 + k).
void IoReferencia(Archive& ar, std::int32_t& ref) {
  if (ar.IsStoring()) {
    ar.WriteInt32(RefEnArchivo(ref));
  } else {
    ref = RefDeArchivo(ar.ReadInt32());
  }
}

}  // namespace

// The order of these reads and writes is the record's layout in the file. Loading and storing
// share it, so moving a field here changes the format both ways.
void CCambiador::IoCampos(Archive& ar) {
  ar.Io(q);
  ar.Io(ladoCaliente.h);
  ar.Io(ladoFrio.h);
  ar.Io(ladoCaliente.cp);
  ar.Io(ladoFrio.cp);
  IoReferencia(ar, ladoCaliente.ref);
  IoReferencia(ar, ladoFrio.ref);
  ar.Io(tEntradaCaliente);
  ar.Io(tEntradaFria);
  ar.Io(ladoCaliente.t1);
  ar.Io(ladoFrio.t1);
  ar.Io(tSalidaCaliente);
  ar.Io(tSalidaFria);
  ar.Io(ladoCaliente.t2);
  ar.Io(ladoFrio.t2);
  ar.Io(rectCaliente);
  ar.Io(rectFrio);
  ar.Io(valorQ);
  ar.Io(valorEntradaCaliente);
  ar.Io(valorEntradaFria);
  ar.Io(valorSalidaCaliente);
  ar.Io(valorSalidaFria);
  ar.Io(tipoQ);
  ar.Io(tipoEntradaCaliente);
  ar.Io(tipoEntradaFria);
  ar.Io(tipoSalidaCaliente);
  ar.Io(tipoSalidaFria);
  ar.Io(modo);
  ar.Io(verEntradaCaliente);
  ar.Io(verSalidaCaliente);
  ar.Io(verEntradaFria);
  ar.Io(verSalidaFria);
  ar.Io(posicionNumero);
  ar.Io(verQ);
  ar.Io(tamano);
  ar.Io(calculado);
}

void CCambiador::Serialize(Archive& ar) {
  if (ar.IsStoring()) {
    IoCampos(ar);
    return;
  }
  // Read into a copy so that a damaged archive leaves this record as it was;
  // the assignment then takes the stored fields and keeps the working ones.
  CCambiador leido(*this);
  leido.IoCampos(ar);
  *this = leido;
}

}  // namespace vardo
