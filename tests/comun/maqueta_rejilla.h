// What a painted grid diagram must look like, checked on the items painted
// (not on the rectangles the layout stores), in device pixels: every
// exchanger one vertical link between two circles on its two rows, each
// circle on its stream's drawn line and between the pinch lines its
// temperatures call for, no pinch line through an exchanger's circle or box
// (but through a match across that line whose two streams end there), no
// circle on another, no link line through a circle, text or box not its own,
// no text on a text, a circle, a box or a split's slanted stroke of something
// else, and the exchangers on every stream from left to right in the order
// of their outlet temperatures (hottest on the left) wherever the design
// allows one. The exchangers' temperatures are written as the stream ends
// are.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/constantes.h"
#include "model/diagrama.h"
#include "model/red.h"
#include "platform/core/dc.h"
#include "platform/core/numtext.h"

namespace vardo::prueba {

// A rectangle in device pixels, y downwards.
struct Caja {
  double x0, y0, x1, y1;
  bool Corta(const Caja& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Dentro(const Caja& o) const {
    return x0 >= o.x0 - 0.5 && x1 <= o.x1 + 0.5 && y0 >= o.y0 - 0.5 && y1 <= o.y1 + 0.5;
  }
};

struct Circulo {
  double cx, cy, r;
  Caja caja;
};

// One exchanger as painted: its circles (hot end first), link line, texts
// and duty box.
struct CambiadorPintado {
  std::int32_t indice = -1;
  std::vector<Circulo> circulos;
  std::optional<std::pair<Caja, Caja>> enlace;  // from, to (as points in x0/y0)
  std::vector<std::pair<std::string, Caja>> textos;
  std::optional<Caja> caja;
};

struct Maqueta {
  std::vector<std::pair<std::string, Caja>> textos;  // every text
  std::vector<Caja> cajas;                            // every box
  std::vector<std::pair<double, double>> lineasPinch; // x, and nothing (sorted by x)
  struct Segmento {
    double x0, x1, y;
  };
  std::vector<Segmento> horizontales;  // solid horizontal lines (rows, branches)
  std::vector<Segmento> lineas;        // the rows' lines alone
  // The two feet of each split's offset branch (its bracket), where it
  // leaves the stream's line and where it joins it again.
  std::vector<std::pair<double, double>> piesCorchete;
  std::vector<Caja> patas;  // its two slanted strokes, from (x0, y0) to (x1, y1)
  std::vector<CambiadorPintado> cambiadores;
  // Text index -> the box or circle it labels (its own, not a collision).
  std::vector<int> etiquetaDeCaja;   // index in cajas, or -1
  std::vector<int> textoDeCambiador; // index in cambiadores, or -1
  std::vector<int> cajaDeCambiador;  // index in cambiadores, or -1
};

// Reads the painted items: logical units (0.01 mm, y upwards) at `escala`
// device pixels per unit; texts measured with `medida` at each item's font.
inline Maqueta LeerMaqueta(const std::vector<RecordingDc::Item>& items, Dc& medida, double escala,
                           const CDiagrama& d) {
  using Op = RecordingDc::Op;
  Maqueta m;
  auto px = [&](double x, double y) { return std::pair<double, double>{x * escala, -y * escala}; };
  auto caja = [&](Point a, Point b) {
    const auto [x0, y0] = px(a.x, a.y);
    const auto [x1, y1] = px(b.x, b.y);
    return Caja{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  };
  // The exchangers are drawn last, in index order, each starting with its
  // circles; the view's headings come after them.
  std::size_t ultimaPinch = 0;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (items[k].op == Op::Line && items[k].pen.style == PenStyle::Dash) ultimaPinch = k;
  std::vector<std::int32_t> dibujados;
  for (std::size_t i = 0; i < d.m_cambiadores.size(); ++i) {
    const CCambiador& c = d.m_cambiadores[i];
    if (c.rectCaliente.top == 0 && c.rectFrio.top == 0) continue;
    if (c.DibujaCaliente() || c.DibujaFria()) dibujados.push_back(static_cast<std::int32_t>(i));
  }
  int cambiador = -1;
  bool trasCaja = false;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const RecordingDc::Item& it = items[k];
    const bool zonaCambiadores = k > ultimaPinch;
    if (it.op == Op::Ellipse && zonaCambiadores &&
        (k == 0 || items[k - 1].op != Op::Ellipse)) {
      ++cambiador;
      m.cambiadores.push_back({});
      if (static_cast<std::size_t>(cambiador) < dibujados.size())
        m.cambiadores.back().indice = dibujados[static_cast<std::size_t>(cambiador)];
    }
    const bool deCambiador = zonaCambiadores && cambiador >= 0;
    switch (it.op) {
      case Op::Ellipse: {
        const Caja c = caja(it.points[0], it.points[1]);
        if (deCambiador)
          m.cambiadores.back().circulos.push_back(
              {(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, (c.x1 - c.x0) / 2, c});
        trasCaja = false;
        break;
      }
      case Op::Line: {
        const auto [x0, y0] = px(it.points[0].x, it.points[0].y);
        const auto [x1, y1] = px(it.points[1].x, it.points[1].y);
        if (it.pen.style == PenStyle::Dash) {
          m.lineasPinch.push_back({x0, 0.0});
        } else if (deCambiador) {
          m.cambiadores.back().enlace = {Caja{x0, y0, x0, y0}, Caja{x1, y1, x1, y1}};
        } else if (std::fabs(y0 - y1) < 0.5) {
          m.horizontales.push_back({std::min(x0, x1), std::max(x0, x1), y0});
          m.lineas.push_back(m.horizontales.back());
        }
        trasCaja = false;
        break;
      }
      case Op::Polyline:
        if (it.points.size() == 4 && it.points[0].y == it.points[3].y &&
            it.points[1].y == it.points[2].y && it.points[0].y != it.points[1].y) {
          for (const Point& q : {it.points[0], it.points[3]}) m.piesCorchete.push_back(px(q.x, q.y));
          for (int k : {0, 2}) {
            const auto [x0, y0] = px(it.points[k].x, it.points[k].y);
            const auto [x1, y1] = px(it.points[k + 1].x, it.points[k + 1].y);
            m.patas.push_back({x0, y0, x1, y1});
          }
        }
        for (std::size_t p = 0; p + 1 < it.points.size(); ++p) {
          const auto [x0, y0] = px(it.points[p].x, it.points[p].y);
          const auto [x1, y1] = px(it.points[p + 1].x, it.points[p + 1].y);
          if (std::fabs(y0 - y1) < 0.5) m.horizontales.push_back({std::min(x0, x1), std::max(x0, x1), y0});
        }
        trasCaja = false;
        break;
      case Op::Rectangle: {
        m.cajas.push_back(caja(it.points[0], it.points[1]));
        m.cajaDeCambiador.push_back(deCambiador ? cambiador : -1);
        if (deCambiador) m.cambiadores.back().caja = m.cajas.back();
        trasCaja = true;
        break;
      }
      case Op::Text: {
        medida.SelectFont(it.font);
        const Point e = medida.TextExtent(it.text);
        const Caja c = caja(it.points[0], Point{it.points[0].x + e.x, it.points[0].y - e.y});
        const bool encabezado = it.text == "H (kW)" || it.text == "m·cp (kW/K)";
        m.textos.push_back({it.text, c});
        m.etiquetaDeCaja.push_back(trasCaja ? static_cast<int>(m.cajas.size()) - 1 : -1);
        m.textoDeCambiador.push_back(deCambiador && !encabezado ? cambiador : -1);
        if (deCambiador && !encabezado) m.cambiadores.back().textos.push_back({it.text, c});
        trasCaja = false;
        break;
      }
    }
  }
  std::sort(m.lineasPinch.begin(), m.lineasPinch.end());
  m.lineasPinch.erase(std::unique(m.lineasPinch.begin(), m.lineasPinch.end(),
                                  [](auto a, auto b) { return std::fabs(a.first - b.first) < 0.5; }),
                      m.lineasPinch.end());
  return m;
}

// Distance from point (px, py) to the segment from (x0, y0) to (x1, y1).
inline double DistanciaASegmento(double px, double py, double x0, double y0, double x1, double y1) {
  const double vx = x1 - x0, vy = y1 - y0, l2 = vx * vx + vy * vy;
  const double t = l2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(x0 + t * vx - px, y0 + t * vy - py);
}

// Whether the segment from (x0, y0) to (x1, y1) passes through the inside of
// box c.
inline bool SegmentoCorta(double x0, double y0, double x1, double y1, const Caja& c) {
  // Clipped against the box's slabs (Liang-Barsky).
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - c.x0, c.x1 - x0, y0 - c.y0, c.y1 - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] <= 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

// The faults of a painted grid, one line each (empty when none). `aMano`:
// exchangers with an end moved by hand, whose circles may stand apart.
inline std::vector<std::string> FallosMaqueta(const Maqueta& m, const CDiagrama& d,
                                              const std::set<std::int32_t>& aMano = {}) {
  std::vector<std::string> f;
  char b[400];
  auto nombre = [&](const CambiadorPintado& c) { return "cambiador " + std::to_string(c.indice + 1); };
  std::vector<Circulo> todos;
  std::vector<int> dueno;
  for (std::size_t i = 0; i < m.cambiadores.size(); ++i)
    for (const Circulo& c : m.cambiadores[i].circulos) {
      todos.push_back(c);
      dueno.push_back(static_cast<int>(i));
    }
  // Circles at least a diameter apart.
  for (std::size_t a = 0; a < todos.size(); ++a)
    for (std::size_t c = a + 1; c < todos.size(); ++c) {
      const double dist = std::hypot(todos[a].cx - todos[c].cx, todos[a].cy - todos[c].cy);
      if (dist < todos[a].r + todos[c].r - 0.5) {
        std::snprintf(b, sizeof b, "círculos de %s y %s a %.1f px (diámetro %.1f)",
                      nombre(m.cambiadores[dueno[a]]).c_str(), nombre(m.cambiadores[dueno[c]]).c_str(),
                      dist, 2 * todos[a].r);
        f.push_back(b);
      }
    }
  // Link lines clear of every circle not their own; both circles in one
  // column.
  for (std::size_t i = 0; i < m.cambiadores.size(); ++i) {
    const CambiadorPintado& c = m.cambiadores[i];
    if (c.circulos.size() == 2 && !aMano.count(c.indice) &&
        std::fabs(c.circulos[0].cx - c.circulos[1].cx) > 1.0) {
      std::snprintf(b, sizeof b, "%s inclinado: círculos en x %.1f y %.1f", nombre(c).c_str(),
                    c.circulos[0].cx, c.circulos[1].cx);
      f.push_back(b);
    }
    if (!c.enlace) continue;
    const double ax = c.enlace->first.x0, ay = c.enlace->first.y0;
    const double bx = c.enlace->second.x0, by = c.enlace->second.y0;
    for (std::size_t k = 0; k < todos.size(); ++k) {
      if (dueno[k] == static_cast<int>(i)) continue;
      const double dist = DistanciaASegmento(todos[k].cx, todos[k].cy, ax, ay, bx, by);
      if (dist <= todos[k].r) {
        std::snprintf(b, sizeof b, "la línea de %s pasa a %.1f px del círculo de %s", nombre(c).c_str(),
                      dist, nombre(m.cambiadores[dueno[k]]).c_str());
        f.push_back(b);
      }
    }
  }
  // Link lines clear of every text and box not their own.
  for (std::size_t i = 0; i < m.cambiadores.size(); ++i) {
    const CambiadorPintado& c = m.cambiadores[i];
    if (!c.enlace) continue;
    const double ax = c.enlace->first.x0, ay = c.enlace->first.y0;
    const double bx = c.enlace->second.x0, by = c.enlace->second.y0;
    for (std::size_t k = 0; k < m.textos.size(); ++k)
      if (m.textoDeCambiador[k] != static_cast<int>(i) && SegmentoCorta(ax, ay, bx, by, m.textos[k].second)) {
        std::snprintf(b, sizeof b, "la línea de %s cruza el texto \"%s\"", nombre(c).c_str(),
                      m.textos[k].first.c_str());
        f.push_back(b);
      }
    for (std::size_t k = 0; k < m.cajas.size(); ++k)
      if (m.cajaDeCambiador[k] != static_cast<int>(i) && SegmentoCorta(ax, ay, bx, by, m.cajas[k])) {
        std::snprintf(b, sizeof b, "la línea de %s cruza un recuadro en (%.0f, %.0f)", nombre(c).c_str(),
                      m.cajas[k].x0, m.cajas[k].y0);
        f.push_back(b);
      }
  }
  // Texts clear of a split's slanted strokes.
  for (const Caja& p : m.patas)
    for (const auto& [t, ct] : m.textos)
      if (SegmentoCorta(p.x0, p.y0, p.x1, p.y1, ct)) {
        std::snprintf(b, sizeof b, "una rama de una bifurcación cruza el texto \"%s\"", t.c_str());
        f.push_back(b);
      }
  // Texts: on no other text, no circle and no box of another object.
  for (std::size_t a = 0; a < m.textos.size(); ++a) {
    const auto& [ta, ca] = m.textos[a];
    for (std::size_t c = a + 1; c < m.textos.size(); ++c)
      if (ca.Corta(m.textos[c].second)) {
        std::snprintf(b, sizeof b, "texto \"%s\" sobre \"%s\"", ta.c_str(), m.textos[c].first.c_str());
        f.push_back(b);
      }
    for (std::size_t k = 0; k < todos.size(); ++k) {
      // The exchanger's number inside its own circle labels it.
      if (m.textoDeCambiador[a] == dueno[k] && ca.Dentro(todos[k].caja)) continue;
      if (ca.Corta(todos[k].caja)) {
        std::snprintf(b, sizeof b, "texto \"%s\" sobre un círculo de %s", ta.c_str(),
                      nombre(m.cambiadores[dueno[k]]).c_str());
        f.push_back(b);
      }
    }
    for (std::size_t k = 0; k < m.cajas.size(); ++k) {
      if (m.etiquetaDeCaja[a] == static_cast<int>(k)) continue;
      if (ca.Corta(m.cajas[k])) {
        std::snprintf(b, sizeof b, "texto \"%s\" en (%.0f, %.0f) sobre un recuadro en (%.0f, %.0f)-(%.0f, %.0f)%s",
                      ta.c_str(), ca.x0, ca.y0, m.cajas[k].x0, m.cajas[k].y0, m.cajas[k].x1, m.cajas[k].y1,
                      m.cajaDeCambiador[k] >= 0 ? " de un cambiador" : "");
        f.push_back(b);
      }
    }
  }
  // Boxes: on no circle of another exchanger, nor on another box.
  for (std::size_t k = 0; k < m.cajas.size(); ++k) {
    for (std::size_t c = 0; c < todos.size(); ++c)
      if (m.cajaDeCambiador[k] != dueno[c] && m.cajas[k].Corta(todos[c].caja)) {
        std::snprintf(b, sizeof b, "un recuadro sobre un círculo de %s",
                      nombre(m.cambiadores[dueno[c]]).c_str());
        f.push_back(b);
      }
    for (std::size_t c = k + 1; c < m.cajas.size(); ++c)
      if (m.cajas[k].Corta(m.cajas[c])) f.push_back("dos recuadros superpuestos");
  }
  // No circle on the strokes where a split's offset branch leaves or joins
  // its stream.
  for (const Caja& p : m.patas)
    for (std::size_t k = 0; k < todos.size(); ++k) {
      const double dist = DistanciaASegmento(todos[k].cx, todos[k].cy, p.x0, p.y0, p.x1, p.y1);
      if (dist < todos[k].r - 0.5) {
        std::snprintf(b, sizeof b, "un círculo de %s sobre una rama de una bifurcación",
                      nombre(m.cambiadores[dueno[k]]).c_str());
        f.push_back(b);
      }
    }
  // A split's offset branch leaves its stream's line and joins it again.
  for (const auto& [x, y] : m.piesCorchete) {
    bool sobre = false;
    for (const Maqueta::Segmento& s : m.lineas)
      if (std::fabs(s.y - y) <= 1.0 && s.x0 - 0.5 <= x && x <= s.x1 + 0.5) sobre = true;
    if (!sobre) {
      std::snprintf(b, sizeof b, "una rama de una bifurcación se aparta de su corriente en (%.1f, %.1f)", x, y);
      f.push_back(b);
    }
  }
  // Each circle on a drawn line at its height, and between the pinch lines
  // its temperatures call for; the temperatures written as stream ends are.
  std::vector<double> tLineas;
  if (d.m_serviciosVisibles) tLineas = d.m_pinchesServicioSup;
  tLineas.push_back(d.m_tPinch);
  if (d.m_serviciosVisibles)
    tLineas.insert(tLineas.end(), d.m_pinchesServicioInf.begin(), d.m_pinchesServicioInf.end());
  if (tLineas.size() != m.lineasPinch.size()) {
    std::snprintf(b, sizeof b, "%zu líneas de pinch dibujadas, %zu esperadas", m.lineasPinch.size(),
                  tLineas.size());
    f.push_back(b);
    return f;
  }
  for (const CambiadorPintado& cp : m.cambiadores) {
    if (cp.indice < 0 || static_cast<std::size_t>(cp.indice) >= d.m_cambiadores.size()) {
      f.push_back("un cambiador pintado que la red no tiene");
      continue;
    }
    const CCambiador& c = d.m_cambiadores[static_cast<std::size_t>(cp.indice)];
    std::vector<bool> lados;
    if (c.DibujaCaliente()) lados.push_back(true);
    if (c.DibujaFria()) lados.push_back(false);
    if (lados.size() != cp.circulos.size()) {
      f.push_back(nombre(cp) + ": círculos pintados que no son sus extremos");
      continue;
    }
    // The column each side allows, and the one both allow.
    struct Region {
      double lo = -1e300, hi = 1e300;
    };
    std::vector<Region> regiones;
    for (bool caliente : lados) {
      Region r;
      if (c.calculado)
        for (std::size_t k = 0; k < tLineas.size(); ++k) {
          const std::optional<bool> izq = ALaIzquierda(c, caliente, tLineas[k], d.m_dtMin);
          if (!izq) continue;
          if (*izq)
            r.hi = std::min(r.hi, m.lineasPinch[k].first);
          else
            r.lo = std::max(r.lo, m.lineasPinch[k].first);
        }
      regiones.push_back(r);
    }
    Region comun;
    for (const Region& r : regiones) {
      comun.lo = std::max(comun.lo, r.lo);
      comun.hi = std::min(comun.hi, r.hi);
    }
    // Two lines with no x in common (a match across a pinch line, which the
    // network check reports): the gap between their ends.
    std::optional<std::pair<double, double>> hueco;
    if (cp.circulos.size() == 2) {
      auto extension = [&](const Circulo& o) {
        double lo = 1e300, hi = -1e300;
        for (const Maqueta::Segmento& s : m.horizontales)
          if (std::fabs(s.y - o.cy) <= 1.0) {
            lo = std::min(lo, s.x0);
            hi = std::max(hi, s.x1);
          }
        return std::pair{lo, hi};
      };
      const auto [a0, a1] = extension(cp.circulos[0]);
      const auto [b0, b1] = extension(cp.circulos[1]);
      // (Lines that meet in less than a diameter give their circles no
      // common column either.)
      const double d = 2 * cp.circulos.front().r;
      const double fin = std::min(a1, b1), inicio = std::max(a0, b0);
      if (fin < inicio + d) hueco = std::pair{std::min(fin, inicio), std::max(fin, inicio)};
    }
    // No pinch line through its circles or box (its texts give way where
    // a region is short of room); a match across a line stands on it where
    // its two lines end there.
    if (!aMano.count(cp.indice))
      for (const auto& [lx, nada] : m.lineasPinch) {
        const double r = cp.circulos.empty() ? 0.0 : cp.circulos.front().r;
        if (hueco && lx >= hueco->first - r && lx <= hueco->second + r) continue;
        bool cruza = false;
        for (const Circulo& ci : cp.circulos) cruza = cruza || std::fabs(ci.cx - lx) < ci.r - 0.5;
        if (cp.caja) cruza = cruza || (cp.caja->x0 + 0.5 < lx && lx < cp.caja->x1 - 0.5);
        if (cruza) {
          std::snprintf(b, sizeof b, "una línea de pinch en x %.1f pasa por %s", lx, nombre(cp).c_str());
          f.push_back(b);
        }
      }
    for (std::size_t k = 0; k < cp.circulos.size(); ++k) {
      const Circulo& ci = cp.circulos[k];
      if (aMano.count(cp.indice)) continue;
      // A match across a pinch line (its sides call for regions that meet
      // at most on a line) stands anywhere between the two.
      Region r = regiones[k];
      if (comun.lo >= comun.hi) {
        r.lo = std::min(regiones.front().lo, regiones.back().lo);
        r.hi = std::max(regiones.front().hi, regiones.back().hi);
      }
      if (ci.cx < r.lo || ci.cx > r.hi) {
        std::snprintf(b, sizeof b, "%s: círculo en x %.1f fuera de su región %.1f..%.1f",
                      nombre(cp).c_str(), ci.cx, r.lo, r.hi);
        f.push_back(b);
      }
      bool sobreLinea = false;
      for (const Maqueta::Segmento& s : m.horizontales)
        if (std::fabs(s.y - ci.cy) <= 1.0 && s.x0 <= ci.cx + 0.5 && ci.cx - 0.5 <= s.x1) sobreLinea = true;
      // Across a pinch line: the column stands between the two lines' ends.
      if (!sobreLinea && hueco && ci.cx >= hueco->first - ci.r - 0.5 &&
          ci.cx <= hueco->second + ci.r + 0.5)
        sobreLinea = true;
      if (!sobreLinea) {
        std::snprintf(b, sizeof b, "%s: círculo en (%.1f, %.1f) fuera de la línea de su corriente",
                      nombre(cp).c_str(), ci.cx, ci.cy);
        f.push_back(b);
      }
    }
    // Texts: its number, its duty, then temperatures of its own.
    std::set<std::string> temperaturas;
    for (double t : {c.tEntradaCaliente, c.tSalidaCaliente, c.tEntradaFria, c.tSalidaFria})
      temperaturas.insert(NumTexto(t, 6));
    for (std::size_t k = 0; k < cp.textos.size(); ++k) {
      const std::string& t = cp.textos[k].first;
      if (k == 0 && c.posicionNumero <= 1) continue;            // the number
      if (cp.caja && cp.textos[k].second.Dentro(*cp.caja)) continue;  // the duty
      if (!temperaturas.count(t)) {
        std::snprintf(b, sizeof b, "%s: temperatura \"%s\" no escrita como los extremos",
                      nombre(cp).c_str(), t.c_str());
        f.push_back(b);
      }
    }
  }
  // Every stream's exchangers from left to right, hottest outlet first,
  // unless two of them meet in one order on one stream and in the other on
  // another (directly or through others): then no column can keep both.
  {
    const std::size_t n = d.m_cambiadores.size();
    std::vector<std::optional<double>> xCaliente(n), xFria(n);
    for (const CambiadorPintado& cp : m.cambiadores) {
      if (cp.indice < 0 || static_cast<std::size_t>(cp.indice) >= n || aMano.count(cp.indice)) continue;
      const CCambiador& c = d.m_cambiadores[static_cast<std::size_t>(cp.indice)];
      std::size_t k = 0;
      if (c.DibujaCaliente() && k < cp.circulos.size()) xCaliente[static_cast<std::size_t>(cp.indice)] = cp.circulos[k++].cx;
      if (c.DibujaFria() && k < cp.circulos.size()) xFria[static_cast<std::size_t>(cp.indice)] = cp.circulos[k].cx;
    }
    struct Par {
      std::size_t izquierda, derecha;
      std::int32_t corriente;
      double x0, x1;
    };
    std::vector<Par> pares;
    std::vector<std::vector<char>> antes(n, std::vector<char>(n, 0));
    auto fila = [&](std::int32_t ref) {
      const CCorriente& s = d.GetCorriente(ref);
      auto x = [&](std::uint32_t k) -> std::optional<double> {
        if (k >= n) return std::nullopt;
        const CCambiador& c = d.m_cambiadores[k];
        return c.ladoCaliente.ref == ref ? xCaliente[k] : c.ladoFrio.ref == ref ? xFria[k] : std::nullopt;
      };
      auto clave = [&](std::uint32_t k) {
        const CCambiador& c = d.m_cambiadores[k];
        return s.m_fria ? c.tSalidaFria : c.tSalidaCaliente;
      };
      for (std::uint32_t a : s.m_cambiadores)
        for (std::uint32_t c : s.m_cambiadores) {
          if (!x(a) || !x(c) || !(clave(a) > clave(c) + kTolT)) continue;
          pares.push_back({a, c, ref, *x(a), *x(c)});
          antes[a][c] = 1;
        }
    };
    for (std::size_t i = 0; i < d.m_corrientes.size(); ++i) fila(static_cast<std::int32_t>(i));
    for (std::size_t k = 0; k < d.m_servicios.size(); ++k) fila(kRefServicio + static_cast<std::int32_t>(k));
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t i = 0; i < n; ++i)
        if (antes[i][k])
          for (std::size_t j = 0; j < n; ++j)
            if (antes[k][j]) antes[i][j] = 1;
    for (const Par& p : pares)
      if (p.x0 >= p.x1 && !antes[p.derecha][p.izquierda]) {
        std::snprintf(b, sizeof b,
                      "en la corriente %s el cambiador %zu (x %.1f) no está a la izquierda del %zu (x %.1f), "
                      "más frío",
                      EtiquetaCorriente(p.corriente).c_str(), p.izquierda + 1, p.x0, p.derecha + 1, p.x1);
        f.push_back(b);
      }
  }
  if (static_cast<std::ptrdiff_t>(m.cambiadores.size()) !=
      std::count_if(d.m_cambiadores.begin(), d.m_cambiadores.end(),
                    [](const CCambiador& c) { return c.DibujaCaliente() || c.DibujaFria(); }))
    f.push_back("no se pintó cada cambiador una vez");
  return f;
}

}  // namespace vardo::prueba
