// Network calculation: every exchanger's duty and end temperatures from the
// engineer's set values, propagated along kind-4 links and stream
// completions; then the check and the ordering of the exchangers along every
// stream and utility with the placement of their circles.
#include "model/red.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

#include "model/constantes.h"
#include "platform/core/uiport.h"

namespace vardo {

namespace {

// The exchanger a kind-4 value names (its index, truncated), or -1 when it
// names none of the n exchangers.
std::int32_t CambiadorReferido(double v, std::size_t n) {
  if (!std::isfinite(v) || v < 0.0) return -1;
  const double t = std::trunc(v);
  if (t >= static_cast<double>(n)) return -1;
  return static_cast<std::int32_t>(t);
}

bool IndiceValido(const CDiagrama& d, std::uint32_t k) { return k < d.m_cambiadores.size(); }

// Heat the completing exchanger takes from the whole stream or utility:
// mode 3 (hot side) the whole-stream value is minus the stream's enthalpy
// change, or a utility's load as stored; mode 2 (cold side) their absolute
// values.
double ValorTotal(const CDiagrama& d, std::int32_t ref, bool ladoCaliente) {
  if (EsServicio(ref)) {
    const double carga = d.m_servicios[static_cast<std::size_t>(IndiceServicio(ref))].m_carga;
    return ladoCaliente ? carga : std::fabs(carga);
  }
  const double h = d.GetCorriente(ref).GetH(kTSentinel, 1);
  return ladoCaliente ? -h : std::fabs(h);
}

// One of the four kind-4 ends of an exchanger, with what resolving it needs
// of the exchanger it names.
struct ExtremoEnlazado {
  std::int32_t CCambiador::*tipo;
  double CCambiador::*valor;
  std::int32_t CCambiador::*enlace;
  int (CCambiador::*conocido)() const;
  void (CCambiador::*calcularDesde)(CCorriente*, const std::vector<CCambiador>&);
  bool caliente;  // the end lies on the hot side
};

const ExtremoEnlazado kExtremos[] = {
    {&CCambiador::tipoEntradaCaliente, &CCambiador::valorEntradaCaliente,
     &CCambiador::enlaceEntradaCaliente, &CCambiador::EntradaCalienteConocida,
     &CCambiador::CalcularDesdeEntradaCaliente, true},
    {&CCambiador::tipoSalidaCaliente, &CCambiador::valorSalidaCaliente,
     &CCambiador::enlaceSalidaCaliente, &CCambiador::SalidaCalienteConocida,
     &CCambiador::CalcularDesdeSalidaCaliente, true},
    {&CCambiador::tipoEntradaFria, &CCambiador::valorEntradaFria, &CCambiador::enlaceEntradaFria,
     &CCambiador::EntradaFriaConocida, &CCambiador::CalcularDesdeEntradaFria, false},
    {&CCambiador::tipoSalidaFria, &CCambiador::valorSalidaFria, &CCambiador::enlaceSalidaFria,
     &CCambiador::SalidaFriaConocida, &CCambiador::CalcularDesdeSalidaFria, false},
};

bool TieneTipo4(const CCambiador& c) {
  for (const auto& e : kExtremos)
    if (c.*(e.tipo) == kTipoCambiador) return true;
  return false;
}

bool Tipo4Enlazados(const CCambiador& c) {
  for (const auto& e : kExtremos)
    if (c.*(e.tipo) == kTipoCambiador && c.*(e.enlace) < 0) return false;
  return true;
}

void CalcularCambiador(CDiagrama& d, std::size_t i) {
  CCambiador& c = d.m_cambiadores[i];
  c.Calcular(CorrienteDeLado(d, c.ladoCaliente.ref), CorrienteDeLado(d, c.ladoFrio.ref),
             d.m_cambiadores);
}

// Resolves the kind-4 ends of exchanger x that are still unlinked. An end is
// linked once the exchanger it names is calculated, or once that exchanger's
// matching end is known, in which case its side is calculated from that end.
// True when any link was set.
bool ResolverEnlaces(CDiagrama& d, std::size_t x) {
  bool cambio = false;
  auto& cs = d.m_cambiadores;
  for (const auto& e : kExtremos) {
    if (cs[x].*(e.tipo) != kTipoCambiador || cs[x].*(e.enlace) >= 0) continue;
    const std::int32_t r = CambiadorReferido(cs[x].*(e.valor), cs.size());
    if (r < 0) continue;  // names no exchanger: stays unresolved
    CCambiador& R = cs[static_cast<std::size_t>(r)];
    if (!R.calculado) {
      if (!(R.*(e.conocido))()) continue;
      CCorriente* s = CorrienteDeLado(d, e.caliente ? R.ladoCaliente.ref : R.ladoFrio.ref);
      (R.*(e.calcularDesde))(s, cs);
    }
    cs[x].*(e.enlace) = r;
    cambio = true;
  }
  return cambio;
}

// Modes 2 and 3: the duty completes the cold (hot) side's stream once every
// other exchanger on it is calculated. True when x was calculated. A generic
// side has no stream to complete: x stays undetermined.
bool Completar(CDiagrama& d, std::size_t x) {
  CCambiador& X = d.m_cambiadores[x];
  const bool caliente = X.modo == kModoCompletarCaliente;
  const std::int32_t ref = caliente ? X.ladoCaliente.ref : X.ladoFrio.ref;
  if (!d.RefValida(ref)) return false;
  const CCorriente& s = d.GetCorriente(ref);
  double otros = 0.0;
  for (std::uint32_t k : s.m_cambiadores) {
    if (k == x || !IndiceValido(d, k)) continue;
    const CCambiador& otro = d.m_cambiadores[k];
    if (!otro.calculado) return false;  // waits for a later pass
    otros += otro.q;
  }
  X.valorQ = ValorTotal(d, ref, caliente) - otros;
  CalcularCambiador(d, x);
  return true;
}

bool TodosCalculados(const CDiagrama& d) {
  return std::all_of(d.m_cambiadores.begin(), d.m_cambiadores.end(),
                     [](const CCambiador& c) { return c.calculado != 0; });
}

// Ordering key of an exchanger on a stream: its hot outlet on a hot stream,
// its cold outlet on a cold one. Indices that name no exchanger go last.
double Clave(const CDiagrama& d, const CCorriente& s, std::uint32_t k) {
  if (!IndiceValido(d, k)) return -std::numeric_limits<double>::infinity();
  const CCambiador& c = d.m_cambiadores[k];
  const double v = s.m_fria ? c.tSalidaFria : c.tSalidaCaliente;
  return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

// Two ordering keys that stand for one temperature (a latent stream's
// exchangers, or two ends that meet).
bool MismaClave(double a, double b) {
  return a == b || std::fabs(a - b) <= kTolT;
}

void OrdenarLista(const CDiagrama& d, CCorriente& s) {
  const std::vector<std::uint32_t> antigua = s.m_cambiadores;
  if (!s.m_latente) {
    // Descending keys; equal keys keep their previous relative order.
    std::stable_sort(
        s.m_cambiadores.begin(), s.m_cambiadores.end(),
        [&](std::uint32_t a, std::uint32_t b) { return Clave(d, s, a) > Clave(d, s, b); });
  }
  if (s.m_marcaOrden == 1) s.m_marcaOrden = s.m_cambiadores != antigua ? 1 : 0;
}

// ---- Placement of the exchanger circles ----
//
// Every exchanger takes a column of its own: both its circles stand at one x,
// on its streams' drawn lines, between the pinch lines its temperatures call
// for, and neither its circles nor its texts lie on anything already on the
// grid (the rows' texts and boxes, the circles, texts and link lines of the
// exchangers placed before it). Where its stretch is taken the column moves
// aside, as close as it can stay to where its temperatures put it.

constexpr double kHuecoTexto = 40.0;   // between texts, boxes and circles of two objects
constexpr double kHuecoEnlace = 60.0;  // a link line and another circle, beyond the radius
constexpr double kHuecoPinch = 100.0;  // a pinch line and an exchanger's circles, texts and box
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Intervalo {
  double lo = -kInf, hi = kInf;
  bool Vacio() const { return lo > hi; }
  Intervalo Y(const Intervalo& o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
  Intervalo Envolvente(const Intervalo& o) const {
    return {std::min(lo, o.lo), std::max(hi, o.hi)};
  }
};

// A pinch line of the grid: its x and its shifted temperature.
struct LineaRejilla {
  double x = 0.0;
  double t = 0.0;
};

std::vector<LineaRejilla> LineasRejilla(const CDiagrama& d) {
  std::vector<double> ts;
  if (d.m_serviciosVisibles) ts = d.m_pinchesServicioSup;
  ts.push_back(d.m_tPinch);
  if (d.m_serviciosVisibles)
    ts.insert(ts.end(), d.m_pinchesServicioInf.begin(), d.m_pinchesServicioInf.end());
  const Rect& g = d.m_rectGrafico;
  const std::int64_t dx = (std::int64_t{g.right} - g.left) / static_cast<std::int64_t>(ts.size() + 1);
  std::vector<LineaRejilla> out;
  for (std::size_t k = 0; k < ts.size(); ++k)
    out.push_back({static_cast<double>(g.left + static_cast<std::int64_t>(k + 1) * dx), ts[k]});
  return out;
}

// One drawn end of an exchanger.
struct Extremo {
  bool caliente = true;
  double y = 0.0;      // centre of its row
  Intervalo tramo;     // centres on its stream's drawn line
  Intervalo region;    // centres between the pinch lines it belongs between
};

// An exchanger's items relative to its column: rectangles with x measured
// from the column, and its circles' heights.
struct Huella {
  std::vector<Rect> rects;
  std::vector<char> textos;      // per rectangle: a temperature or number text
  std::vector<double> circulos;  // y of each circle centre
  bool enlace = false;           // a link line between the two circles
  double yMin = 0.0, yMax = 0.0;  // the height all its rectangles take
};

// A link line as drawn: from the lower circle's top to the upper circle's
// bottom.
struct Enlace {
  double x, yBajo, yAlto;
};

struct Ocupado {
  std::vector<Rect> rects;                          // texts, boxes and circles
  std::vector<Rect> trazos;                         // arrow heads, a split's slanted strokes
  std::vector<std::pair<double, double>> circulos;  // centres
  std::vector<Enlace> enlaces;
};

// Open intervals of columns where the exchanger with footprint h would touch
// something already there. `susExtremos`: the strokes at the ends of its own
// lines do not count (a match across a pinch line stands where its two lines
// end).
std::vector<Intervalo> Bloqueos(const Huella& h, const Ocupado& o, double r, bool susExtremos,
                                bool soloCirculos = false) {
  std::vector<Intervalo> out;
  // Its circles off the link lines already there, and its link line off
  // the circles already there.
  const double cerca = r + kHuecoEnlace;
  for (const Enlace& e : o.enlaces)
    for (double y : h.circulos)
      if (y >= e.yBajo - r && y <= e.yAlto + r) out.push_back({e.x - cerca, e.x + cerca});
  const bool enlace = h.enlace && h.circulos.size() == 2;
  const double bajo = enlace ? std::min(h.circulos[0], h.circulos[1]) + r : 0.0;
  const double alto = enlace ? std::max(h.circulos[0], h.circulos[1]) - r : 0.0;
  if (enlace)
    for (const auto& [cx, cy] : o.circulos)
      if (cy >= bajo - r && cy <= alto + r) out.push_back({cx - cerca, cx + cerca});
  if (soloCirculos) {
    // And its circles off the circles, nothing else.
    for (const auto& [cx, cy] : o.circulos)
      for (double y : h.circulos)
        if (std::fabs(cy - y) < 2 * r + kHuecoTexto) out.push_back({cx - 2 * r - kHuecoTexto, cx + 2 * r + kHuecoTexto});
    return out;
  }
  // Its circles, texts and box off every text, box, circle and stroke
  // there, and its link line off every text and box; the links there off
  // its texts and box.
  auto suyo = [&](const Rect& q) {
    for (double y : h.circulos)
      if (q.bottom <= y && y <= q.top) return true;
    return false;
  };
  auto evitar = [&](const Rect& q) {
    if (q.bottom - kHuecoTexto >= h.yMax || q.top + kHuecoTexto <= h.yMin) return;
    for (const Rect& f : h.rects) {
      if (q.bottom - kHuecoTexto >= f.top || f.bottom >= q.top + kHuecoTexto) continue;
      out.push_back({q.left - f.right - kHuecoTexto, q.right - f.left + kHuecoTexto});
    }
  };
  for (const Rect& q : o.rects) evitar(q);
  for (const Rect& q : o.trazos)
    if (!(susExtremos && suyo(q))) evitar(q);
  if (enlace)
    for (const Rect& q : o.rects)
      if (q.top > bajo && q.bottom < alto) out.push_back({q.left - kHuecoTexto, q.right + kHuecoTexto});
  for (const Enlace& e : o.enlaces)
    for (const Rect& f : h.rects)
      if (f.top > e.yBajo && f.bottom < e.yAlto)
        out.push_back({e.x - f.right - kHuecoTexto, e.x - f.left + kHuecoTexto});
  return out;
}

// The free column in `dentro` nearest to `p`, or nullopt.
std::optional<double> ColumnaLibre(std::vector<Intervalo> bloqueos, const Intervalo& dentro,
                                   double p) {
  if (dentro.Vacio()) return std::nullopt;
  // Only what reaches into `dentro` matters.
  bloqueos.erase(std::remove_if(bloqueos.begin(), bloqueos.end(),
                                [&](const Intervalo& b) { return b.hi < dentro.lo - 1.0 || b.lo > dentro.hi + 1.0; }),
                 bloqueos.end());
  std::sort(bloqueos.begin(), bloqueos.end(),
            [](const Intervalo& a, const Intervalo& b) { return a.lo < b.lo; });
  std::vector<Intervalo> unidos;
  for (const Intervalo& b : bloqueos) {
    if (!unidos.empty() && b.lo < unidos.back().hi)
      unidos.back().hi = std::max(unidos.back().hi, b.hi);
    else
      unidos.push_back(b);
  }
  auto libre = [&](double x) {
    if (x < dentro.lo - 0.5 || x > dentro.hi + 0.5) return false;
    for (const Intervalo& b : unidos)
      if (x > b.lo && x < b.hi) return false;
    return true;
  };
  // Whole units: the column tried is the column placed.
  p = std::round(std::clamp(p, dentro.lo, dentro.hi));
  if (libre(p)) return p;
  std::optional<double> mejor;
  auto probar = [&](double x) {
    if (libre(x) && (!mejor || std::fabs(x - p) < std::fabs(*mejor - p))) mejor = x;
  };
  probar(std::ceil(dentro.lo));
  probar(std::floor(dentro.hi));
  for (const Intervalo& b : unidos) {
    probar(std::floor(b.lo));
    probar(std::ceil(b.hi));
  }
  return mejor;
}

class Colocador {
 public:
  Colocador(CDiagrama& d, Dc& dc, const std::vector<Rect>& ocupados,
            const std::vector<Rect>& trazos, bool hayAreas)
      : d_(d), dc_(dc), hayAreas_(hayAreas), lineas_(LineasRejilla(d)) {
    ocupado_.rects = ocupados;
    ocupado_.trazos = trazos;
    tMax_ = -kInf;
    tMin_ = kInf;
    for (const CCorriente& s : d.m_corrientes) {
      const double m = s.m_fria ? d.m_dtMin / 2.0 : -d.m_dtMin / 2.0;
      for (double t : {s.GetT1(), s.GetT2()}) {
        tMax_ = std::max(tMax_, t + m);
        tMin_ = std::min(tMin_, t + m);
      }
    }
  }

  // Places every exchanger; `completa` tells, per stream reference, whether
  // its exchangers take new columns whatever they had.
  ResultadoColocacion Colocar(const std::vector<bool>& completaCorriente,
                              const std::vector<bool>& completaServicio, bool haciaElPinch) {
    auto completa = [&](std::int32_t ref) {
      if (!d_.RefValida(ref)) return false;
      if (EsServicio(ref)) {
        const auto k = static_cast<std::size_t>(IndiceServicio(ref));
        return k < completaServicio.size() && completaServicio[k];
      }
      const auto k = static_cast<std::size_t>(ref);
      return k < completaCorriente.size() && completaCorriente[k];
    };

    const std::size_t n = d_.m_cambiadores.size();
    std::vector<std::size_t> fijos, conservar, nuevos;
    std::vector<char> recolocar(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      CCambiador& c = d_.m_cambiadores[i];
      if (!Preparar(i)) continue;
      recolocar[i] = completa(c.ladoCaliente.ref) || completa(c.ladoFrio.ref);
      if (!recolocar[i] && MovidoAMano(i))
        fijos.push_back(i);
      else if (Colocado(c) && !(c.columnaProvisional && c.calculado))
        conservar.push_back(i);
      else
        nuevos.push_back(i);
    }
    GruposDeOrden();
    // Ends moved by hand stay where the engineer put them, on their rows.
    for (std::size_t i : fijos) {
      CCambiador& c = d_.m_cambiadores[i];
      for (const Extremo& e : extremos_[i]) {
        Rect& rect = e.caliente ? c.rectCaliente : c.rectFrio;
        const double x = CentroX(rect), r = Radio();
        rect = Rect{TruncCoord(x - r), TruncCoord(e.y + r), TruncCoord(x + r), TruncCoord(e.y - r)};
      }
      Registrar(i, std::nullopt);
    }
    // A column kept from before stays while nothing else has come onto it
    // (the drawing is the same from one paint to the next); on a stream
    // whose list was edited, only while it is in the stream's order too.
    for (std::size_t i : conservar) {
      const double x = CentroX(ColumnaDe(d_.m_cambiadores[i]));
      const Intervalo dentro = recolocar[i] ? intervalo_[i].Y(EnOrden(i)) : intervalo_[i];
      const std::optional<double> sitio = ColumnaLibre(BloqueosDe(i, true), dentro, x);
      if (sitio && std::fabs(*sitio - x) < 1.0) {
        Poner(i, x);
        Registrar(i, x);
      } else {
        nuevos.push_back(i);
      }
    }
    // The others nearest their place first, those at the process pinch
    // before those far from it: each pinch region fills outwards from the
    // pinch, every stream's exchangers in the order of its list (the hottest
    // on the left). A column that cannot keep that order (two exchangers
    // met in one order on one stream and in the other on another) keeps
    // clear of everything all the same.
    std::vector<double> preferida(n, 0.0);
    porColocar_.assign(n, 0);
    for (std::size_t i : nuevos) {
      preferida[i] = Preferida(i);
      porColocar_[i] = 1;
    }
    EnOrdenDeSusCorrientes(nuevos, preferida);
    ResultadoColocacion res;
    for (std::size_t i : OrdenDeColocacion(nuevos, preferida, haciaElPinch)) {
      // In order, with room left on each stream for the exchangers still to
      // come on either side; failing that, in order; failing that, with a
      // pinch line through its texts; failing that (its two streams want it
      // on either side of another exchanger), in the order of one of its
      // streams.
      const std::vector<Intervalo> b = BloqueosDe(i);
      const Intervalo enOrden = intervalo_[i].Y(EnOrden(i));
      std::optional<double> x = ColumnaLibre(b, enOrden.Y(Reserva(i)), preferida[i]);
      if (!x) x = ColumnaLibre(b, enOrden, preferida[i]);
      std::vector<Intervalo> bh;
      if (!x) {
        bh = BloqueosDe(i, true);
        x = ColumnaLibre(bh, enOrden, preferida[i]);
      }
      if (!x) {
        for (std::size_t k = 0; k < extremos_[i].size() && !x; ++k)
          x = ColumnaLibre(bh, intervalo_[i].Y(EnOrden(i, k)), preferida[i]);
        if (!x) x = ColumnaLibre(bh, intervalo_[i], preferida[i]);
        if (x) {
          ++res.fueraDeOrden;
        } else {
          ++res.sinSitio;
          x = ColumnaLibre(BloqueosDe(i, true, true), intervalo_[i], preferida[i]);
        }
      }
      if (!x) x = std::clamp(preferida[i], intervalo_[i].lo, intervalo_[i].hi);
      const double columna = std::round(*x);
      Poner(i, columna);
      Registrar(i, columna);
      porColocar_[i] = 0;
    }
    if (res.fueraDeOrden > 0) {
      Reparar(nuevos, preferida);
      res.fueraDeOrden = 0;
      for (std::size_t i : nuevos) res.fueraDeOrden += EnSuOrden(i) ? 0 : 1;
    }
    return res;
  }

 private:
  // Whether exchanger k has an end drawn on stream ref.
  bool DibujadoEn(std::size_t k, std::int32_t ref) const {
    const CCambiador& c = d_.m_cambiadores[k];
    for (const Extremo& e : extremos_[k])
      if ((e.caliente ? c.ladoCaliente.ref : c.ladoFrio.ref) == ref) return true;
    return false;
  }

  // The places the exchangers' temperatures call for, shared out again on
  // every stream so that they follow the stream's list from left to right
  // (two exchangers whose temperature spans overlap may call for places in
  // the other order). A few rounds over all the streams settle most of the
  // exchangers that stand on two.
  void EnOrdenDeSusCorrientes(const std::vector<std::size_t>& nuevos,
                              std::vector<double>& preferida) const {
    const std::size_t n = d_.m_cambiadores.size();
    std::vector<char> esNuevo(n, 0);
    for (std::size_t i : nuevos) esNuevo[i] = 1;
    auto fila = [&](const CCorriente& s, std::int32_t ref) {
      std::vector<std::size_t> ks;
      std::vector<double> xs;
      for (std::uint32_t k : s.m_cambiadores)
        if (k < n && esNuevo[k] && DibujadoEn(k, ref)) {
          ks.push_back(k);
          xs.push_back(preferida[k]);
        }
      std::sort(xs.begin(), xs.end());
      for (std::size_t j = 0; j < ks.size(); ++j) preferida[ks[j]] = xs[j];
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) ParaCadaFila(fila);
  }

  // f(s, ref) for every stream and utility.
  template <class F>
  void ParaCadaFila(F f) const {
    for (std::size_t i = 0; i < d_.m_corrientes.size(); ++i)
      f(d_.m_corrientes[i], static_cast<std::int32_t>(i));
    for (std::size_t k = 0; k < d_.m_servicios.size(); ++k)
      f(d_.m_servicios[k], kRefServicio + static_cast<std::int32_t>(k));
  }

  // Along stream s (ref), the exchangers drawn there that `cuenta` takes,
  // in groups of equal keys in list order: f(a, b) for every a of a group
  // and b of the next one (a stands left of b).
  template <class C, class F>
  void ParesEnOrden(const CCorriente& s, std::int32_t ref, C cuenta, F f) const {
    std::vector<std::size_t> anterior, grupo;
    double claveGrupo = 0.0;
    auto cerrar = [&] {
      for (std::size_t a : anterior)
        for (std::size_t b : grupo) f(a, b);
      anterior = std::move(grupo);
      grupo.clear();
    };
    for (std::uint32_t k : s.m_cambiadores) {
      if (k >= d_.m_cambiadores.size() || !DibujadoEn(k, ref) || !cuenta(k)) continue;
      const double c = Clave(d_, s, k);
      if (!grupo.empty() && !MismaClave(c, claveGrupo)) cerrar();
      if (grupo.empty()) claveGrupo = c;
      grupo.push_back(k);
    }
    cerrar();
  }

  // Where exchanger k stands on stream ref, once placed there.
  std::optional<double> ColumnaEn(std::size_t k, std::int32_t ref) const {
    if (k >= columna_.size()) return std::nullopt;
    return d_.m_cambiadores[k].ladoCaliente.ref == ref ? columna_[k].first : columna_[k].second;
  }

  // f(k, ref, masCaliente) for every other exchanger drawn on a stream that
  // exchanger i is drawn on (only the stream of its end `solo`, when given)
  // whose order against i the design fixes; masCaliente: k stands left of
  // i.
  template <class F>
  void VecinosOrdenados(std::size_t i, F f, std::optional<std::size_t> solo = std::nullopt) const {
    const CCambiador& c = d_.m_cambiadores[i];
    for (std::size_t e = 0; e < extremos_[i].size(); ++e) {
      if (solo && e != *solo) continue;
      const std::int32_t ref = extremos_[i][e].caliente ? c.ladoCaliente.ref : c.ladoFrio.ref;
      const CCorriente& s = d_.GetCorriente(ref);
      const double propia = Clave(d_, s, static_cast<std::uint32_t>(i));
      for (std::uint32_t k : s.m_cambiadores) {
        if (k >= d_.m_cambiadores.size() || k == i || !DibujadoEn(k, ref)) continue;
        const double clave = Clave(d_, s, k);
        if (MismaClave(clave, propia) || !OrdenFijo(i, k)) continue;
        f(static_cast<std::size_t>(k), ref, e, clave > propia);
      }
    }
  }

  // The order the exchangers `nuevos` are placed in: nearest the process
  // pinch first; on a stream, left of the pinch the colder before the
  // hotter, right of it the hotter before the colder, so that each pinch
  // region fills outwards in every stream's order (an order that loops
  // round gives way to the distance from the pinch). `haciaElPinch`: the
  // other way round, each region filled from its far end inwards.
  std::vector<std::size_t> OrdenDeColocacion(const std::vector<std::size_t>& nuevos,
                                             const std::vector<double>& preferida,
                                             bool haciaElPinch) const {
    const std::size_t n = d_.m_cambiadores.size();
    const double xPinch = XPinchProceso();
    std::vector<char> esNuevo(n, 0);
    for (std::size_t i : nuevos) esNuevo[i] = 1;
    auto izquierda = [&](std::size_t i) { return preferida[i] < xPinch; };
    std::vector<std::vector<std::size_t>> despues(n);
    std::vector<std::int32_t> antes(n, 0);
    // Along a stream, each group of equal keys stands left of the next.
    ParaCadaFila([&](const CCorriente& s, std::int32_t ref) {
      ParesEnOrden(s, ref, [&](std::size_t k) { return esNuevo[k] != 0; },
                   [&](std::size_t a, std::size_t b) {
                     if (izquierda(a) != izquierda(b) || !OrdenFijo(a, b)) return;
                     const bool bPrimero = izquierda(b) != haciaElPinch;
                     const std::size_t primero = bPrimero ? b : a;
                     const std::size_t segundo = bPrimero ? a : b;
                     despues[primero].push_back(segundo);
                     ++antes[segundo];
                   });
    });

    auto clave = [&](std::size_t i) {
      const double distancia = std::fabs(preferida[i] - xPinch);
      return std::pair{haciaElPinch ? -distancia : distancia, i};
    };
    std::set<std::pair<double, std::size_t>> listos, quedan;
    for (std::size_t i : nuevos) {
      quedan.insert(clave(i));
      if (antes[i] == 0) listos.insert(clave(i));
    }
    std::vector<std::size_t> orden;
    while (!quedan.empty()) {
      const std::size_t i = listos.empty() ? quedan.begin()->second : listos.begin()->second;
      listos.erase(clave(i));
      quedan.erase(clave(i));
      orden.push_back(i);
      for (std::size_t j : despues[i])
        if (--antes[j] == 0 && quedan.count(clave(j))) listos.insert(clave(j));
    }
    return orden;
  }

  // Along each stream every group of equal keys stands left of the next;
  // exchangers the streams ask for in both orders (one before the other on
  // one stream, after it on another, directly or through others) fall in
  // one group of grupo_ and keep no order between themselves.
  void GruposDeOrden() {
    const std::size_t n = d_.m_cambiadores.size();
    std::vector<std::vector<std::size_t>> der(n), izq(n);
    ParaCadaFila([&](const CCorriente& s, std::int32_t ref) {
      ParesEnOrden(s, ref, [](std::size_t) { return true; }, [&](std::size_t a, std::size_t b) {
        der[a].push_back(b);
        izq[b].push_back(a);
      });
    });
    // Strongly connected parts (Kosaraju, without recursion).
    std::vector<char> visto(n, 0);
    std::vector<std::size_t> salida;
    for (std::size_t r = 0; r < n; ++r) {
      if (visto[r]) continue;
      std::vector<std::pair<std::size_t, std::size_t>> pila{{r, 0}};
      visto[r] = 1;
      while (!pila.empty()) {
        auto& [v, k] = pila.back();
        if (k < der[v].size()) {
          const std::size_t w = der[v][k++];
          if (!visto[w]) {
            visto[w] = 1;
            pila.push_back({w, 0});
          }
        } else {
          salida.push_back(v);
          pila.pop_back();
        }
      }
    }
    grupo_.assign(n, -1);
    std::int32_t g = 0;
    for (auto it = salida.rbegin(); it != salida.rend(); ++it) {
      if (grupo_[*it] >= 0) continue;
      std::vector<std::size_t> pila{*it};
      grupo_[*it] = g;
      while (!pila.empty()) {
        const std::size_t v = pila.back();
        pila.pop_back();
        for (std::size_t w : izq[v])
          if (grupo_[w] < 0) {
            grupo_[w] = g;
            pila.push_back(w);
          }
      }
      ++g;
    }
  }

  // Whether the design fixes the order of exchangers a and b on a stream
  // they share.
  bool OrdenFijo(std::size_t a, std::size_t b) const {
    return a >= grupo_.size() || b >= grupo_.size() || grupo_[a] != grupo_[b];
  }

  // Where exchanger i's column leaves room on each of its streams for the
  // exchangers not placed yet that stand left of it (hotter) and right of
  // it (colder).
  Intervalo Reserva(std::size_t i) const {
    std::vector<double> izquierda(extremos_[i].size(), 0.0), derecha(extremos_[i].size(), 0.0);
    VecinosOrdenados(i, [&](std::size_t k, std::int32_t, std::size_t e, bool masCaliente) {
      if (porColocar_[k]) (masCaliente ? izquierda : derecha)[e] += ancho_[k];
    });
    Intervalo reserva;
    for (std::size_t e = 0; e < extremos_[i].size(); ++e) {
      reserva.lo = std::max(reserva.lo, extremos_[i][e].tramo.lo + izquierda[e]);
      reserva.hi = std::min(reserva.hi, extremos_[i][e].tramo.hi - derecha[e]);
    }
    return reserva;
  }

  // Where exchanger i's column may stand to keep every stream it is drawn
  // on in the order of that stream's list: right of the exchangers placed
  // before it in the list, left of those after it.
  // `solo`: only the stream of that end (its index in the drawn ends).
  Intervalo EnOrden(std::size_t i, std::optional<std::size_t> solo = std::nullopt) const {
    Intervalo orden;
    VecinosOrdenados(
        i,
        [&](std::size_t k, std::int32_t ref, std::size_t, bool masCaliente) {
          const std::optional<double> x = ColumnaEn(k, ref);
          if (!x) return;
          if (masCaliente)
            orden.lo = std::max(orden.lo, *x + 1.0);
          else
            orden.hi = std::min(orden.hi, *x - 1.0);
        },
        solo);
    return orden;
  }

  // Where exchanger i's column would touch something already placed, or
  // put a circle on a pinch line.
  // `textosSobrePinch`: a pinch line may run through its texts (not its
  // circles nor its box), where nothing else gives it a place.
  // `soloCirculos` (with textosSobrePinch): only its circles keep off the
  // other circles and link lines, and its circles and box off the pinch
  // lines; the last resort before a column that overlaps.
  std::vector<Intervalo> BloqueosDe(std::size_t i, bool textosSobrePinch = false,
                                    bool soloCirculos = false) {
    const Huella& h = huella_[i];
    std::vector<Intervalo> b = Bloqueos(h, FilasCerca(h), Radio(), cruza_[i], soloCirculos);
    for (std::size_t k = 0; k < deCambiador_.size(); ++k) {
      if (k == i) continue;
      const std::vector<Intervalo> suyos = Bloqueos(h, deCambiador_[k], Radio(), cruza_[i], soloCirculos);
      b.insert(b.end(), suyos.begin(), suyos.end());
    }
    // No pinch line through its circles, texts or box, but the one a match
    // across it stands on.
    for (const LineaRejilla& l : lineas_) {
      if (cruza_[i] && l.x >= intervalo_[i].lo && l.x <= intervalo_[i].hi) continue;
      for (std::size_t k = 0; k < h.rects.size(); ++k) {
        if (textosSobrePinch && h.textos[k]) continue;
        const Rect& f = h.rects[k];
        b.push_back({l.x - f.right - kHuecoPinch, l.x - f.left + kHuecoPinch});
      }
    }
    return b;
  }

  // The rows' texts, boxes and strokes within the height of footprint h (the
  // rows' items sorted by height once, for large grids).
  const Ocupado& FilasCerca(const Huella& h) {
    if (filasPorAltura_.empty() && !(ocupado_.rects.empty() && ocupado_.trazos.empty())) {
      for (const std::vector<Rect>* v : {&ocupado_.rects, &ocupado_.trazos})
        for (const Rect& q : *v) {
          filasPorAltura_.push_back({q, v == &ocupado_.trazos});
          altoMaximo_ = std::max(altoMaximo_, static_cast<double>(q.top) - q.bottom);
        }
      std::sort(filasPorAltura_.begin(), filasPorAltura_.end(),
                [](const auto& a, const auto& b) { return a.first.bottom < b.first.bottom; });
    }
    const double desde = h.yMin - altoMaximo_ - 2 * kHuecoTexto, hasta = h.yMax + 2 * kHuecoTexto;
    auto it = std::lower_bound(filasPorAltura_.begin(), filasPorAltura_.end(), desde,
                               [](const auto& a, double y) { return a.first.bottom < y; });
    cerca_ = Ocupado{};
    for (; it != filasPorAltura_.end() && it->first.bottom <= hasta; ++it)
      (it->second ? cerca_.trazos : cerca_.rects).push_back(it->first);
    return cerca_;
  }

  double Radio() const {
    return d_.m_cambiadores.empty() ? 325.0 : d_.m_cambiadores.front().tamano * 50.0;
  }

  static double CentroX(const Rect& r) {
    return static_cast<double>(r.left + (std::int64_t{r.right} - r.left) / 2);
  }

  static bool Colocado(const CCambiador& c) {
    return !(c.rectCaliente == Rect{} && c.rectFrio == Rect{});
  }

  // The end rectangle the column is read from: the hot one when drawn.
  Rect ColumnaDe(const CCambiador& c) const {
    return extremos_[&c - d_.m_cambiadores.data()].front().caliente ? c.rectCaliente : c.rectFrio;
  }

  // Both ends drawn and standing apart: one was moved by hand.
  bool MovidoAMano(std::size_t i) const {
    const CCambiador& c = d_.m_cambiadores[i];
    if (extremos_[i].size() != 2) return false;
    // An end never placed is no end moved.
    if (c.rectCaliente.right <= c.rectCaliente.left || c.rectFrio.right <= c.rectFrio.left)
      return false;
    return std::fabs(CentroX(c.rectCaliente) - CentroX(c.rectFrio)) > 1.0;
  }

  // Works out the exchanger's drawn ends and the interval its column may
  // take; parks hidden ends. False when nothing of it is placed here.
  bool Preparar(std::size_t i) {
    extremos_.resize(d_.m_cambiadores.size());
    intervalo_.resize(d_.m_cambiadores.size());
    cruza_.resize(d_.m_cambiadores.size());
    CCambiador& c = d_.m_cambiadores[i];
    const double r = Radio();
    std::vector<Extremo>& ex = extremos_[i];
    ex.clear();
    otros_.resize(d_.m_cambiadores.size());
    otros_[i].clear();
    bool sinFila = false;
    for (bool caliente : {true, false}) {
      const std::int32_t ref = caliente ? c.ladoCaliente.ref : c.ladoFrio.ref;
      if (ref == kRefGenerico || !d_.RefValida(ref)) continue;
      Rect& rect = caliente ? c.rectCaliente : c.rectFrio;
      const CCorriente& s = d_.GetCorriente(ref);
      const bool oculto = (hayAreas_ && !CorrienteEnAreaMostrada(d_, ref, hayAreas_)) ||
                          (EsServicio(ref) && !d_.m_serviciosVisibles);
      if (oculto) {
        rect.top = rect.bottom = 1000;  // parked off the grid
        otros_[i].push_back(caliente);
        continue;
      }
      const Rect& rs = s.m_rect;
      if (rs.right <= rs.left) {  // a row the layout has not laid out
        sinFila = true;
        otros_[i].push_back(caliente);
        continue;
      }
      Extremo e;
      e.caliente = caliente;
      e.y = static_cast<double>(rs.top + (std::int64_t{rs.bottom} - rs.top) / 2);
      std::optional<CCorriente::Tramo> t = s.m_split < 0 ? s.TramoDibujado() : std::nullopt;
      const double izq = t ? static_cast<double>(t->izquierda) : rs.left;
      const double der = t ? static_cast<double>(t->derecha) : rs.right;
      e.tramo = {izq + r, der - r};
      if (e.tramo.Vacio()) e.tramo.lo = e.tramo.hi = (izq + der) / 2.0;
      if (c.calculado) {
        for (const LineaRejilla& l : lineas_) {
          const std::optional<bool> izquierda = ALaIzquierda(c, caliente, l.t, d_.m_dtMin);
          if (!izquierda) continue;
          if (*izquierda)
            e.region.hi = std::min(e.region.hi, l.x - r - kHuecoPinch);
          else
            e.region.lo = std::max(e.region.lo, l.x + r + kHuecoPinch);
        }
      }
      ex.push_back(e);
    }
    if (ex.empty()) return false;
    // The width its circles, texts and box take on a row.
    ancho_.resize(d_.m_cambiadores.size());
    {
      double izq = kInf, der = -kInf;
      huella_.resize(d_.m_cambiadores.size());
      huella_[i] = HuellaDe(i);
      for (const Rect& f : huella_[i].rects) {
        izq = std::min(izq, static_cast<double>(f.left));
        der = std::max(der, static_cast<double>(f.right));
      }
      ancho_[i] = der - izq + kHuecoTexto;
    }
    (void)sinFila;
    // Where the column may stand: on every drawn line, in every region; a
    // match across a pinch line between its two sides' regions; failing
    // that, on the lines alone, or on its hot side's line.
    Intervalo tramos, regiones, envolvente{kInf, -kInf};
    for (const Extremo& e : ex) {
      tramos = tramos.Y(e.tramo);
      regiones = regiones.Y(e.region);
      envolvente = envolvente.Envolvente(e.region);
    }
    Intervalo I = tramos.Y(regiones);
    if (I.Vacio()) I = tramos.Y(envolvente);
    if (I.Vacio()) I = tramos;
    // Two lines with no x in common (a match across a pinch line, one
    // stream drawn wholly on each side): the column stands between their
    // ends, on the pinch line that runs there.
    cruza_[i] = I.Vacio() && ex.size() == 2;
    if (cruza_[i]) I = {tramos.hi, tramos.lo};
    intervalo_[i] = I;
    return true;
  }

  // Puts both drawn ends at column x on their rows; an end not drawn takes
  // the column too, so that it shows in it when it is drawn again.
  void Poner(std::size_t i, double x) {
    CCambiador& c = d_.m_cambiadores[i];
    const double r = Radio();
    c.columnaProvisional = c.calculado == 0;
    for (bool caliente : otros_[i]) {
      Rect& rect = caliente ? c.rectCaliente : c.rectFrio;
      rect.left = TruncCoord(x - r);
      rect.right = TruncCoord(x + r);
    }
    for (const Extremo& e : extremos_[i]) {
      Rect& rect = e.caliente ? c.rectCaliente : c.rectFrio;
      rect.left = TruncCoord(x - r);
      rect.right = TruncCoord(x + r);
      rect.top = TruncCoord(e.y + r);
      rect.bottom = TruncCoord(e.y - r);
    }
  }

  int Orientacion(std::size_t i) const {
    const CCambiador& c = d_.m_cambiadores[i];
    if (c.ladoCaliente.ref == kRefGenerico) return 1;
    if (c.ladoFrio.ref == kRefGenerico) return 0;
    const auto& ex = extremos_[i];
    if (ex.size() == 2) return ex[0].y > ex[1].y ? 1 : 0;
    return 0;
  }

  // The exchanger's circles and texts with its column at x = 0.
  Huella HuellaDe(std::size_t i) {
    CCambiador c = d_.m_cambiadores[i];
    const double r = Radio();
    Huella h;
    for (const Extremo& e : extremos_[i]) {
      Rect& rect = e.caliente ? c.rectCaliente : c.rectFrio;
      rect = Rect{TruncCoord(-r), TruncCoord(e.y + r), TruncCoord(r), TruncCoord(e.y - r)};
      h.rects.push_back(rect);
      h.textos.push_back(0);
      h.circulos.push_back(e.y);
    }
    h.enlace = extremos_[i].size() == 2;
    for (const CCambiador::Rotulo& t : c.Rotulos(dc_, static_cast<int>(i) + 1, Orientacion(i))) {
      h.rects.push_back(t.rect);
      h.textos.push_back(t.tipo != CCambiador::Rotulo::Caja);
    }
    h.yMin = kInf;
    h.yMax = -kInf;
    for (const Rect& f : h.rects) {
      h.yMin = std::min(h.yMin, static_cast<double>(f.bottom));
      h.yMax = std::max(h.yMax, static_cast<double>(f.top));
    }
    return h;
  }

  // Enters the exchanger's items as they now stand (x: its column; none for
  // ends moved by hand, which keep their own places).
  void Registrar(std::size_t i, std::optional<double> x) {
    const CCambiador& c = d_.m_cambiadores[i];
    const double r = Radio();
    std::vector<double> ys;
    columna_.resize(d_.m_cambiadores.size());
    deCambiador_.resize(d_.m_cambiadores.size());
    Ocupado& o = deCambiador_[i];
    o = Ocupado{};
    for (const Extremo& e : extremos_[i]) {
      const Rect& rect = e.caliente ? c.rectCaliente : c.rectFrio;
      const double cx = CentroX(rect);
      (e.caliente ? columna_[i].first : columna_[i].second) = cx;
      const double cy = static_cast<double>(rect.top + (std::int64_t{rect.bottom} - rect.top) / 2);
      o.rects.push_back(Rect{TruncCoord(cx - r), TruncCoord(cy + r), TruncCoord(cx + r), TruncCoord(cy - r)});
      o.circulos.push_back({cx, cy});
      ys.push_back(cy);
    }
    if (x && ys.size() == 2) o.enlaces.push_back({*x, std::min(ys[0], ys[1]) + r, std::max(ys[0], ys[1]) - r});
    for (const CCambiador::Rotulo& t : c.Rotulos(dc_, static_cast<int>(i) + 1, Orientacion(i)))
      o.rects.push_back(t.rect);
  }

  // Takes exchanger i off the grid: nothing of it blocks the others.
  void Quitar(std::size_t i) {
    if (i < deCambiador_.size()) deCambiador_[i] = Ocupado{};
    if (i < columna_.size()) columna_[i] = {};
  }

  // Whether exchanger i's column stands where every stream it is drawn on
  // wants it.
  bool EnSuOrden(std::size_t i) const {
    const std::optional<double>& x = columna_[i].first ? columna_[i].first : columna_[i].second;
    if (!x) return true;
    const Intervalo o = EnOrden(i);
    return *x >= o.lo && *x <= o.hi;
  }

  // Pairs out of order on a stream are placed again, the two of them, each
  // in the order of its streams, where the grid holds them; the rest stays.
  void Reparar(const std::vector<std::size_t>& nuevos, const std::vector<double>& preferida) {
    const std::size_t n = d_.m_cambiadores.size();
    std::vector<char> esNuevo(n, 0);
    for (std::size_t i : nuevos) esNuevo[i] = 1;
    // Each success leaves fewer out of order; the tries are bounded all the
    // same, so that a large design never stalls the drawing.
    std::size_t intentos = 8 * nuevos.size();
    for (bool mejor = true; mejor && intentos > 0;) {
      mejor = false;
      for (std::size_t a : nuevos) {
        if (EnSuOrden(a)) continue;
        // Those on the wrong side of it first, then the others beside it,
        // which may make room.
        std::vector<std::size_t> candidatos = AlOtroLado(a);
        for (std::size_t b : Vecinos(a))
          if (std::find(candidatos.begin(), candidatos.end(), b) == candidatos.end()) candidatos.push_back(b);
        for (std::size_t b : candidatos) {
          if (!esNuevo[b] || intentos == 0) continue;
          --intentos;
          if (Intercambiar(a, b, preferida)) {
            mejor = true;
            break;
          }
        }
      }
    }
  }

  // The exchangers drawn on a stream with exchanger a.
  std::vector<std::size_t> Vecinos(std::size_t a) const {
    std::vector<std::size_t> v;
    const CCambiador& c = d_.m_cambiadores[a];
    for (const Extremo& e : extremos_[a]) {
      const std::int32_t ref = e.caliente ? c.ladoCaliente.ref : c.ladoFrio.ref;
      for (std::uint32_t k : d_.GetCorriente(ref).m_cambiadores)
        if (k < d_.m_cambiadores.size() && k != a && DibujadoEn(k, ref)) v.push_back(k);
    }
    return v;
  }

  // The exchangers on a stream of a's that stand on the wrong side of it.
  std::vector<std::size_t> AlOtroLado(std::size_t a) const {
    std::vector<std::size_t> v;
    VecinosOrdenados(a, [&](std::size_t k, std::int32_t ref, std::size_t, bool masCaliente) {
      const std::optional<double> xa = ColumnaEn(a, ref), xk = ColumnaEn(k, ref);
      if (xa && xk && masCaliente == (*xk > *xa)) v.push_back(k);
    });
    return v;
  }

  // Places a and b again, one after the other either way round, each in
  // its streams' order; keeps the first way that brings both into it
  // without leaving anything out of order that was in order.
  bool Intercambiar(std::size_t a, std::size_t b, const std::vector<double>& preferida) {
    const CCambiador ca = d_.m_cambiadores[a], cb = d_.m_cambiadores[b];
    const auto cola = columna_[a], colb = columna_[b];
    const std::optional<double> xa = cola.first ? cola.first : cola.second;
    const std::optional<double> xb = colb.first ? colb.first : colb.second;
    if (!xa || !xb) return false;
    // Only the two and the exchangers on their streams can change order.
    std::vector<std::size_t> afectados = Vecinos(a);
    const std::vector<std::size_t> deB = Vecinos(b);
    afectados.insert(afectados.end(), deB.begin(), deB.end());
    afectados.push_back(a);
    afectados.push_back(b);
    std::sort(afectados.begin(), afectados.end());
    afectados.erase(std::unique(afectados.begin(), afectados.end()), afectados.end());
    auto fuera = [&] {
      std::size_t f = 0;
      for (std::size_t k : afectados) f += EnSuOrden(k) ? 0 : 1;
      return f;
    };
    const std::size_t antes = fuera();
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
      Quitar(a);
      Quitar(b);
      bool bien = true;
      for (std::size_t i : {p, q}) {
        std::optional<double> x = ColumnaLibre(BloqueosDe(i), intervalo_[i].Y(EnOrden(i)), preferida[i]);
        if (!x) x = ColumnaLibre(BloqueosDe(i, true), intervalo_[i].Y(EnOrden(i)), preferida[i]);
        if (!x) {
          bien = false;
          break;
        }
        Poner(i, std::round(*x));
        Registrar(i, std::round(*x));
      }
      if (bien && fuera() < antes) return true;
      // Back as they were.
      Quitar(a);
      Quitar(b);
      d_.m_cambiadores[a] = ca;
      d_.m_cambiadores[b] = cb;
      Registrar(a, *xa);
      Registrar(b, *xb);
    }
    return false;
  }

  double XPinchProceso() const {
    for (const LineaRejilla& l : lineas_)
      if (l.t == d_.m_tPinch) return l.x;
    return lineas_.empty() ? 0.0 : lineas_.front().x;
  }

  // Where the exchanger's temperatures put its column within its interval:
  // the end it has towards the process pinch, placed between the pinch lines
  // around it as temperatures are across the grid (so that matches at the
  // pinch stand next to its line).
  double Preferida(std::size_t i) const {
    const CCambiador& c = d_.m_cambiadores[i];
    const Intervalo& I = intervalo_[i];
    const double medio = (I.lo + I.hi) / 2.0;
    if (!c.calculado || !std::isfinite(I.lo) || !std::isfinite(I.hi)) return medio;
    const double h = d_.m_dtMin / 2.0;
    const bool hayCaliente = c.ladoCaliente.ref != kRefGenerico;
    const bool hayFria = c.ladoFrio.ref != kRefGenerico;
    const bool arriba = medio < XPinchProceso();
    double t = arriba ? kInf : -kInf;
    auto tomar = [&](double v) { t = arriba ? std::min(t, v) : std::max(t, v); };
    if (hayCaliente) tomar((arriba ? c.tSalidaCaliente : c.tEntradaCaliente) - h);
    if (hayFria) tomar((arriba ? c.tEntradaFria : c.tSalidaFria) + h);
    if (!std::isfinite(t)) return medio;
    double tIzq = tMax_, tDer = tMin_, xIzq = d_.m_rectGrafico.left, xDer = d_.m_rectGrafico.right;
    for (const LineaRejilla& l : lineas_) {
      if (l.x <= medio) {
        tIzq = l.t;
        xIzq = l.x;
      } else {
        tDer = l.t;
        xDer = l.x;
        break;
      }
    }
    if (!(tIzq > tDer)) return medio;
    const double f = std::clamp((tIzq - t) / (tIzq - tDer), 0.0, 1.0);
    return std::clamp(xIzq + f * (xDer - xIzq), I.lo, I.hi);
  }

  CDiagrama& d_;
  Dc& dc_;
  bool hayAreas_;
  std::vector<LineaRejilla> lineas_;
  Ocupado ocupado_;
  std::vector<std::vector<Extremo>> extremos_;
  std::vector<std::vector<bool>> otros_;  // ends not drawn (hot: true)
  std::vector<Intervalo> intervalo_;
  std::vector<bool> cruza_;  // its two lines have no x in common
  std::vector<double> ancho_;  // width of its circles, texts and box
  std::vector<Huella> huella_;  // its circles, texts and box about its column
  std::vector<std::pair<Rect, bool>> filasPorAltura_;  // the rows' items (strokes: true), by bottom
  double altoMaximo_ = 0.0;
  Ocupado cerca_;
  std::vector<char> porColocar_;  // still to be placed
  std::vector<Ocupado> deCambiador_;  // what each exchanger placed takes
  std::vector<std::int32_t> grupo_;    // exchangers whose streams ask for both orders share one
  // Where the ends placed so far stand (hot end, cold end).
  std::vector<std::pair<std::optional<double>, std::optional<double>>> columna_;
  double tMax_, tMin_;
};

}  // namespace

std::optional<bool> ALaIzquierda(const CCambiador& c, bool caliente, double tLinea,
                                 double dtMin) {
  const double tSalida = caliente ? c.tSalidaCaliente : c.tSalidaFria;
  const double tEntrada = caliente ? c.tEntradaCaliente : c.tEntradaFria;
  const double t = caliente ? tLinea + dtMin / 2.0 : tLinea - dtMin / 2.0;
  if (std::fabs(tSalida - t) <= kTolT && std::fabs(tEntrada - t) <= kTolT) return std::nullopt;
  return caliente ? tSalida >= t - kTolT : tSalida > t + kTolT;
}


// ------------------------------------------------------------------ helpers

std::string TextoRedIndeterminada(const std::vector<std::int32_t>& sinCalcular) {
  std::string t =
      "Las especificaciones no son correctas: dejan algunos parámetros indeterminados, y no se "
      "pudo completar el cálculo.\n\nNo se pudo calcular los siguientes cambiadores:";
  for (std::int32_t i : sinCalcular) {
    char num[24];
    std::snprintf(num, sizeof num, "%d  ", i + 1);
    t += num;
  }
  t += "\n\nCompruebe lo siguiente:\n\n\t-Especificaciones de entalpía para completar.\n\n\t-"
       "Especificaciones de temperatura igual a la de otro cambiador.";
  return t;
}

std::vector<double> PinchesServicioRed(const CDiagrama& d) {
  std::vector<double> pinches;
  const std::size_t n = std::min(d.m_temperaturasConServ.size(), d.m_cascadaConServ.size());
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const double T = d.m_temperaturasConServ[k];
    if (d.m_cascadaConServ[k] < kTolPinchServicio && std::fabs(T - d.m_tPinch) > kTolT)
      pinches.push_back(T);
  }
  return pinches;
}

std::string EtiquetaCorriente(std::int32_t ref) {
  char buf[24];
  if (EsServicio(ref))
    std::snprintf(buf, sizeof buf, "S%d", IndiceServicio(ref) + 1);
  else
    std::snprintf(buf, sizeof buf, "%d", ref + 1);
  return buf;
}

bool HayAreasMostradas(const CDiagrama& d) {
  return std::any_of(d.m_areas.begin(), d.m_areas.end(),
                     [](const CAreaIntegridad& a) { return a.mostrada != 0; });
}

bool CorrienteEnAreaMostrada(const CDiagrama& d, std::int32_t ref, bool hayAreas) {
  if (!hayAreas) return true;
  if (!d.RefValida(ref)) return false;
  const std::int32_t a = d.GetCorriente(ref).m_area;
  return a >= 0 && static_cast<std::size_t>(a) < d.m_areas.size() &&
         d.m_areas[static_cast<std::size_t>(a)].mostrada != 0;
}

bool CambiadorEnAreaMostrada(const CDiagrama& d, const CCambiador& c, bool hayAreas) {
  if (!hayAreas) return true;
  if (c.ladoCaliente.ref != kRefGenerico && !CorrienteEnAreaMostrada(d, c.ladoCaliente.ref, true))
    return false;
  if (c.ladoFrio.ref != kRefGenerico && !CorrienteEnAreaMostrada(d, c.ladoFrio.ref, true))
    return false;
  return true;
}

CCorriente* CorrienteDeLado(CDiagrama& d, std::int32_t ref) {
  return d.RefValida(ref) ? &d.GetCorriente(ref) : nullptr;
}

const CCorriente* CorrienteDeLado(const CDiagrama& d, std::int32_t ref) {
  return d.RefValida(ref) ? &d.GetCorriente(ref) : nullptr;
}

// -------------------------------------------------------------- calculation

std::int32_t CalcularRed(CDiagrama& d) {
  d.CalcularObjetivos();
  d.CalcularObjetivosServicios();
  const std::vector<double> pinches = PinchesServicioRed(d);

  auto& cs = d.m_cambiadores;
  for (CCambiador& c : cs) {
    c.calculado = 0;
    c.dtMin = d.m_dtMin;
    c.tPinch = d.m_tPinch;
    c.pinchesServicio = pinches;
    c.enlaceEntradaCaliente = c.enlaceSalidaCaliente = -1;
    c.enlaceEntradaFria = c.enlaceSalidaFria = -1;
  }
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const auto idx = static_cast<std::int32_t>(i);
    d.ConectarCaliente(cs[i].ladoCaliente.ref, idx, 0);
    d.ConectarFria(cs[i].ladoFrio.ref, idx, 0);
  }
  for (std::size_t i = 0; i < cs.size(); ++i) {
    if ((cs[i].modo == kModoQ || cs[i].modo == kModoTemperaturas) && !TieneTipo4(cs[i]))
      CalcularCambiador(d, i);
  }

  for (int pasadas = 0;;) {
    bool cambio = false;
    for (std::size_t x = 0; x < cs.size(); ++x) {
      if (cs[x].calculado) continue;
      if (ResolverEnlaces(d, x)) cambio = true;
      if (!Tipo4Enlazados(cs[x])) continue;
      if (cs[x].modo == kModoCompletarCaliente || cs[x].modo == kModoCompletarFria) {
        if (Completar(d, x)) cambio = true;
      } else {
        CalcularCambiador(d, x);
        cambio = true;
      }
    }
    ++pasadas;
    // A pass that changed nothing would be repeated identically until the
    // pass limit: give up at once.
    if (pasadas > kMaxPasadasRed || (!cambio && !TodosCalculados(d))) break;
    if (TodosCalculados(d)) {
      const std::int32_t r = ComprobarRed(d);
      OrdenarCambiadores(d);
      return r;
    }
  }

  std::vector<std::int32_t> sinCalcular;
  for (std::size_t i = 0; i < cs.size(); ++i)
    if (!cs[i].calculado) sinCalcular.push_back(static_cast<std::int32_t>(i));
  const std::string texto = TextoRedIndeterminada(sinCalcular);
  // The check text tells the same, so no older report is shown in its place.
  d.m_textoComprobacion = texto;
  DefaultUiPort().Message(texto, MsgKind::Warning);
  return kRedIndeterminada;
}

// ----------------------------------------------------------------- ordering

void OrdenarCambiadores(CDiagrama& d) {
  // Without a drawing the texts are measured at the diagram font's nominal
  // size; the next drawing measures them on its device.
  RecordingDc medida;
  medida.SelectFont(FuenteDibujo(d.m_fuente));
  OrdenarCambiadores(d, medida, {}, {});
}

ResultadoColocacion OrdenarCambiadores(CDiagrama& d, Dc& dc, const std::vector<Rect>& ocupados,
                                       const std::vector<Rect>& trazos) {
  const bool hayAreas = HayAreasMostradas(d);
  for (CCorriente& s : d.m_corrientes) OrdenarLista(d, s);
  for (CServicios& s : d.m_servicios) OrdenarLista(d, s);
  if (d.m_cambiadores.empty()) return {};

  // A stream whose list was edited takes a full placement on this and the
  // next ordering (its marker goes from 1 or 2 to 3, from 3 to 0).
  auto completa = [](CCorriente& s) {
    const bool c = s.m_marcaOrden != 0;
    if (c) s.m_marcaOrden = s.m_marcaOrden == 3 ? 0 : 3;
    return c;
  };
  std::vector<bool> corrientes, servicios;
  for (CCorriente& s : d.m_corrientes) corrientes.push_back(completa(s));
  for (CServicios& s : d.m_servicios) servicios.push_back(completa(s));
  // Each pinch region filled outwards from the pinch; where that leaves an
  // exchanger without a place in its streams' order, filled from its far
  // ends inwards, and the better of the two kept.
  const EstadoColocacion antes = TomarColocacion(d);
  ResultadoColocacion desde = Colocador(d, dc, ocupados, trazos, hayAreas).Colocar(corrientes, servicios, false);
  if (desde.Completa()) return desde;
  const EstadoColocacion primera = TomarColocacion(d);
  DevolverColocacion(d, antes, false);
  const ResultadoColocacion hacia =
      Colocador(d, dc, ocupados, trazos, hayAreas).Colocar(corrientes, servicios, true);
  if (hacia.MejorQue(desde)) return hacia;
  DevolverColocacion(d, primera, false);
  return desde;
}

EstadoColocacion TomarColocacion(const CDiagrama& d) {
  EstadoColocacion e;
  for (const CCambiador& c : d.m_cambiadores) {
    e.extremos.push_back(c.rectCaliente);
    e.extremos.push_back(c.rectFrio);
    e.provisionales.push_back(c.columnaProvisional);
  }
  for (const CCorriente& s : d.m_corrientes) e.marcas.push_back(s.m_marcaOrden);
  for (const CServicios& s : d.m_servicios) e.marcas.push_back(s.m_marcaOrden);
  return e;
}

void DevolverColocacion(CDiagrama& d, const EstadoColocacion& e, bool deNuevo) {
  for (std::size_t i = 0; i < d.m_cambiadores.size() && 2 * i + 1 < e.extremos.size(); ++i) {
    d.m_cambiadores[i].rectCaliente = e.extremos[2 * i];
    d.m_cambiadores[i].rectFrio = e.extremos[2 * i + 1];
    d.m_cambiadores[i].columnaProvisional = e.provisionales[i] || deNuevo;
  }
  std::size_t k = 0;
  for (CCorriente& s : d.m_corrientes)
    if (k < e.marcas.size()) s.m_marcaOrden = e.marcas[k++];
  for (CServicios& s : d.m_servicios)
    if (k < e.marcas.size()) s.m_marcaOrden = e.marcas[k++];
}

}  // namespace vardo
