// Load shifting around a loop or path, and disturbance routes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "model/anillos.h"
#include "model/bifurcacion_layout.h"
#include "model/constantes.h"
#include "model/red.h"

namespace vardo {

namespace {

// The exchangers of a stream's list that exist, in list order.
std::vector<std::size_t> Lista(const CDiagrama& d, const CCorriente& s) {
  std::vector<std::size_t> l;
  for (std::uint32_t e : s.m_cambiadores)
    if (e < d.m_cambiadores.size()) l.push_back(e);
  return l;
}

bool Calculada(std::int32_t r) { return r == kRedSinAvisos || r == kRedSoloAvisos; }

// An end that keeps its present temperature t: the stream's own end when it
// lies there, else t as a typed value.
void FijarExtremo(std::int32_t& tipo, double& valor, double t, double extremo) {
  if (t == extremo) {
    tipo = kTipoExtremo;
  } else {
    tipo = kTipoValor;
    valor = t;
  }
}

// An end that meets the end tOtro of exchanger k, the next along the stream,
// takes it from that exchanger; one that does not keeps its temperature t.
void EnlazarOFijar(std::int32_t& tipo, double& valor, double t, double tOtro, double extremo,
                   std::size_t k) {
  if (std::fabs(t - tOtro) >= kTolT) {
    FijarExtremo(tipo, valor, t, extremo);
  } else {
    tipo = kTipoCambiador;
    valor = static_cast<double>(k);
  }
}

// Hot side of the exchangers along a hot stream, in the direction of flow:
// the leading exchangers keep the stream's supply as inlet; every other one
// takes its outlet from the next exchanger (or from the stream's target, or
// its present value) and computes its inlet from the duty.
void CadenaCaliente(CDiagrama& d, const CCorriente& s, const std::vector<std::size_t>& l) {
  auto& cs = d.m_cambiadores;
  const double T1 = s.GetT1(), T2 = s.GetT2();
  std::size_t i = 0;
  while (i < l.size() && cs[l[i]].tEntradaCaliente == T1) {
    cs[l[i]].tipoEntradaCaliente = kTipoExtremo;
    cs[l[i]].tipoSalidaCaliente = kTipoNinguno;
    ++i;
  }
  if (i >= l.size()) return;  // the last one is a leading one: its inlet stays the supply
  for (; i + 1 < l.size(); ++i) {
    CCambiador& X = cs[l[i]];
    const CCambiador& Y = cs[l[i + 1]];
    X.tipoEntradaCaliente = kTipoNinguno;
    EnlazarOFijar(X.tipoSalidaCaliente, X.valorSalidaCaliente, X.tSalidaCaliente,
                  Y.tEntradaCaliente, T2, l[i + 1]);
  }
  // The last exchanger keeps its outlet: the stream's target, or the value
  // it has now (on this exchanger, not on the stream's first one, whose inlet
  // would then move with its duty away from the stream's supply).
  CCambiador& U = cs[l.back()];
  U.tipoEntradaCaliente = kTipoNinguno;
  FijarExtremo(U.tipoSalidaCaliente, U.valorSalidaCaliente, U.tSalidaCaliente, T2);
}

// Cold side of the exchangers along a cold stream, in the direction of flow
// (from the last of its list to the first): the first one keeps its inlet
// (the stream's supply or its present value); every further one takes its
// inlet from the one before it, and outlets follow from the duties.
void CadenaFria(CDiagrama& d, const CCorriente& s, const std::vector<std::size_t>& l) {
  auto& cs = d.m_cambiadores;
  const double T1 = s.GetT1();
  CCambiador& F = cs[l.back()];
  F.tipoSalidaFria = kTipoNinguno;
  // This exchanger's own inlet, not the list's first exchanger's.
  FijarExtremo(F.tipoEntradaFria, F.valorEntradaFria, F.tEntradaFria, T1);
  for (std::size_t j = l.size() - 1; j-- > 0;) {
    CCambiador& X = cs[l[j]];
    const CCambiador& Z = cs[l[j + 1]];
    X.tipoSalidaFria = kTipoNinguno;
    EnlazarOFijar(X.tipoEntradaFria, X.valorEntradaFria, X.tEntradaFria, Z.tSalidaFria, T1,
                  l[j + 1]);
  }
}

// The positions of a load-shifting chain: the exchanger (0-based) at each
// and the sign of the shift there, + at even positions and - at odd ones.
// A loop repeats its first exchanger at its end: it moves once.
struct Paso {
  std::size_t e;
  double signo;
};

std::vector<Paso> Pasos(const CDiagrama& d, const CLazo& a) {
  std::size_t n = std::min(static_cast<std::size_t>(std::max(a.cuenta, 0)), a.nodos.size());
  if (n >= 2 && a.nodos[n - 1] == a.nodos[0]) --n;
  std::vector<Paso> p;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t nodo = a.nodos[i];
    if (nodo == 0 || nodo > d.m_cambiadores.size()) continue;
    p.push_back({nodo - 1, i % 2 == 0 ? 1.0 : -1.0});
  }
  return p;
}

// Every exchanger's duty after shifting x around the chain: never below 0.
std::vector<double> CargasDesplazadas(const CDiagrama& d, const CLazo& a, double x) {
  std::vector<double> q;
  for (const CCambiador& c : d.m_cambiadores) q.push_back(c.q);
  for (const Paso& p : Pasos(d, a)) {
    const double v = d.m_cambiadores[p.e].q + p.signo * x;
    q[p.e] = v < kTolH ? 0.0 : v;
  }
  return q;
}

bool EnCorriente(const CCambiador& c, std::int32_t ref) {
  return c.ladoCaliente.ref == ref || c.ladoFrio.ref == ref;
}

// A split node whose two branches are streams: what each carries now and
// the heat of the node's whole flow across the temperatures it spans.
struct Ramas {
  std::int32_t bif;
  std::size_t nodo;
  std::int32_t ref[2];
  double calor[2];
  double tramo[2];
  // Both branches span the same temperatures: the process curves do not
  // depend on how the flow is shared between them.
  bool mismoTramo;
};

std::vector<Ramas> NodosConRamas(const CDiagrama& d) {
  std::vector<Ramas> v;
  for (std::size_t b = 0; b < d.m_bifurcadas.size(); ++b) {
    const CCorrienteBifurcada& bif = d.m_bifurcadas[b];
    for (std::size_t n = 0; n < bif.nodos.size(); ++n) {
      const CCuaterna& q = bif.nodos[n];
      Ramas r{static_cast<std::int32_t>(b), n, {q.refRamaPrincipal, q.refRamaDesplazada}, {}, {},
              false};
      bool valida = true;
      double extremo[2] = {0.0, 0.0};
      for (int i = 0; i < 2; ++i) {
        if (r.ref[i] < 0 || r.ref[i] >= d.GetNumCorrientes()) {
          valida = false;
          break;
        }
        const CCorriente& c = d.m_corrientes[static_cast<std::size_t>(r.ref[i])];
        if (c.m_T.empty()) {
          valida = false;
          break;
        }
        r.calor[i] = std::fabs(c.m_H.back());
        r.tramo[i] = std::fabs(q.segmento.GetH(c.GetT2(), 1) - q.segmento.GetH(c.GetT1(), 1));
        extremo[i] = c.GetT2();
        valida = valida && std::isfinite(r.tramo[i]) && r.tramo[i] > kTolH;
      }
      if (!valida) continue;
      r.mismoTramo = std::fabs(extremo[0] - extremo[1]) < kTolSpan &&
                     std::fabs(r.tramo[0] - r.tramo[1]) <= kTolH;
      v.push_back(r);
    }
  }
  return v;
}

// What the exchangers on a branch take with these duties.
double CargaRama(const CDiagrama& d, std::int32_t ref, const std::vector<double>& q) {
  double suma = 0.0;
  for (std::size_t e = 0; e < d.m_cambiadores.size(); ++e)
    if (EnCorriente(d.m_cambiadores[e], ref)) suma += q[e];
  return suma;
}

// The share (0..1) of the first branch with which each branch carries what
// its exchangers take after the shift (`despues`, before it `antes`); not a
// number when no share does. Each branch keeps, where it can, the heat its
// exchangers left over before. Branches over different temperatures keep
// their shares: another share would change the process curves.
double ShareRamas(const Ramas& r, const double antes[2], const double despues[2]) {
  if (!r.mismoTramo) {
    for (int i = 0; i < 2; ++i)
      if (despues[i] > r.calor[i] + kTolH && despues[i] > antes[i] + kTolH) return std::nan("");
    return r.calor[0] / r.tramo[0];
  }
  const double t = r.tramo[0];
  const double bajo = despues[0] / t;
  const double alto = 1.0 - despues[1] / t;
  if (bajo > alto + kTolH / t) {
    // A design that asks too much already may shift as long as it asks no more.
    if (despues[0] + despues[1] > antes[0] + antes[1] + kTolH) return std::nan("");
    return r.calor[0] / t;
  }
  const double preferido = (r.calor[0] + despues[0] - antes[0]) / t;
  const double f = std::clamp(preferido, std::min(bajo, alto), std::max(bajo, alto));
  return std::clamp(f, 0.0, 1.0);
}

}  // namespace

// ------------------------------------------------------------ load shifting

void CalcularMinimosAnillo(const CDiagrama& d, CAnillo& a) {
  a.CalcularMinimos(d.m_cambiadores);
  if (a.minimoPar < 0.0 || a.minimoImpar < 0.0) return;
  const std::vector<Paso> pasos = Pasos(d, a);
  double bajo = -a.minimoPar, alto = a.minimoImpar;
  // Each branch's load moves by k·x; k·x ≤ s keeps it within what it can carry.
  auto limitar = [&](double k, double s) {
    s = s < kTolH ? 0.0 : s;
    if (k > 0.0) alto = std::min(alto, s / k);
    if (k < 0.0) bajo = std::max(bajo, s / k);
  };
  std::vector<double> q;
  for (const CCambiador& c : d.m_cambiadores) q.push_back(c.q);
  for (const Ramas& r : NodosConRamas(d)) {
    double k[2] = {0.0, 0.0}, carga[2];
    for (int i = 0; i < 2; ++i) {
      for (const Paso& p : pasos)
        if (EnCorriente(d.m_cambiadores[p.e], r.ref[i])) k[i] += p.signo;
      carga[i] = CargaRama(d, r.ref[i], q);
    }
    if (r.mismoTramo) {
      limitar(k[0] + k[1], r.tramo[0] - carga[0] - carga[1]);
    } else {
      for (int i = 0; i < 2; ++i) limitar(k[i], r.calor[i] - carga[i]);
    }
  }
  a.minimoPar = -std::min(bajo, 0.0);
  a.minimoImpar = std::max(alto, 0.0);
}

bool ComprobarRepartoAnillo(const CDiagrama& d, double x, UiPort& ui) {
  const std::vector<double> despues = CargasDesplazadas(d, d.m_anillo, x);
  std::vector<double> antes;
  for (const CCambiador& c : d.m_cambiadores) antes.push_back(c.q);
  for (const Ramas& r : NodosConRamas(d)) {
    const double a[2] = {CargaRama(d, r.ref[0], antes), CargaRama(d, r.ref[1], antes)};
    const double n[2] = {CargaRama(d, r.ref[0], despues), CargaRama(d, r.ref[1], despues)};
    if (std::isfinite(ShareRamas(r, a, n))) continue;
    ui.Message(TextoRepartoImposible(r.bif), MsgKind::Warning);
    return false;
  }
  return true;
}

std::string TextoRepartoImposible(std::int32_t bifurcacion) {
  return "No se puede desplazar esta carga: ningún reparto del caudal de la bifurcación " +
         std::to_string(bifurcacion + 1) +
         " deja a cada una de sus ramas el calor que toman sus cambiadores.";
}

void PrepararAnillo(CDiagrama& d) {
  CAnillo& a = d.m_anillo;
  a.OrdenarCorrientes(d.m_cambiadores);
  a.QuitarRepetidas();
  // The list only grows, and never past every stream and utility: each pass
  // that adds nothing ends the walk.
  for (;;) {
    const std::size_t antes = a.corrientes.size();
    std::vector<std::int32_t> lista = a.corrientes;
    for (std::int32_t s : a.corrientes) {
      if (!d.RefValida(s)) continue;
      const CCorriente& c = d.GetCorriente(s);
      for (std::size_t e : Lista(d, c)) {
        const CCambiador& x = d.m_cambiadores[e];
        if (x.ladoCaliente.ref != kRefGenerico) lista.push_back(x.ladoCaliente.ref);
        if (x.ladoFrio.ref != kRefGenerico) lista.push_back(x.ladoFrio.ref);
      }
      if (s < kRefServicio && c.m_split >= 0) {
        for (std::int32_t i = 0; i < d.GetNumCorrientes(); ++i) {
          if (d.m_corrientes[static_cast<std::size_t>(i)].m_split == c.m_split) lista.push_back(i);
        }
      }
    }
    std::sort(lista.begin(), lista.end(), std::greater<>());
    a.corrientes = std::move(lista);
    a.QuitarRepetidas();
    if (a.corrientes.size() == antes) break;
  }
}

void DesplazarCargaAnillo(CDiagrama& d) {
  const std::vector<std::int32_t> corrientes = d.m_anillo.corrientes;
  for (std::int32_t s : corrientes) {
    if (!d.RefValida(s)) continue;
    for (std::size_t e : Lista(d, d.GetCorriente(s))) {
      CCambiador& c = d.m_cambiadores[e];
      c.modo = kModoQ;
      c.tipoQ = 1;  // duty given by the user
      c.valorQ = c.q;
    }
  }
  for (std::int32_t s : corrientes) {
    if (!d.RefValida(s)) continue;
    const CCorriente& c = d.GetCorriente(s);
    const std::vector<std::size_t> l = Lista(d, c);
    if (l.empty()) continue;
    if (c.m_fria) {
      CadenaFria(d, c, l);
    } else {
      CadenaCaliente(d, c, l);
    }
  }
}

bool RelajarAnillo(CDiagrama& d, double x) {
  // A shift that no share of a split's flow can carry changes nothing.
  if (!ComprobarRepartoAnillo(d, x, DefaultUiPort())) return false;
  CAnillo& a = d.m_anillo;
  const std::vector<Paso> pasos = Pasos(d, a);
  const std::vector<double> despues = CargasDesplazadas(d, a, x);
  std::vector<double> antes;
  for (const CCambiador& c : d.m_cambiadores) antes.push_back(c.q);

  // The branches of a split that the shift runs through share its flow
  // anew, each keeping its temperatures: the process curves, and so the
  // targets, stay as they were.
  for (const Ramas& r : NodosConRamas(d)) {
    const double ca[2] = {CargaRama(d, r.ref[0], antes), CargaRama(d, r.ref[1], antes)};
    const double cd[2] = {CargaRama(d, r.ref[0], despues), CargaRama(d, r.ref[1], despues)};
    if (std::fabs(cd[0] - ca[0]) < kTolH && std::fabs(cd[1] - ca[1]) < kTolH) continue;
    const double f = ShareRamas(r, ca, cd);
    if (std::isfinite(f) && std::fabs(f - r.calor[0] / r.tramo[0]) > 1e-12)
      RepartirRamas(d, r.bif, r.nodo, 100.0 * f);
  }
  for (const Paso& p : pasos) d.m_cambiadores[p.e].valorQ = despues[p.e];

  d.CalcularObjetivos();
  const std::int32_t resultado = CalcularRed(d);
  const bool bien = Calculada(resultado);

  if (d.m_serviciosVisibles) {
    auto cargar = [&d](std::int32_t ref) {
      if (!EsServicio(ref) || !d.RefValida(ref)) return;
      double suma = 0.0;
      for (const CCambiador& c : d.m_cambiadores)
        if (c.ladoCaliente.ref == ref || c.ladoFrio.ref == ref) suma += c.q;
      d.m_servicios[static_cast<std::size_t>(IndiceServicio(ref))].m_carga = suma;
    };
    for (const Paso& p : pasos) {
      const CCambiador& c = d.m_cambiadores[p.e];
      cargar(c.ladoCaliente.ref);
      cargar(c.ladoFrio.ref);
    }
  }
  return bien;
}

// -------------------------------------------------------- disturbance route

std::int32_t BuscarCaminosPerturbacion(CDiagrama& d, std::int32_t s1, std::int32_t s2,
                                       std::int32_t silencio, UiPort& ui) {
  d.m_perturbacionOrigen = s1;
  d.m_perturbacionDestino = s2;
  if (s1 == s2) {
    ui.Message(kTextoPerturbacionMismaCorriente, MsgKind::Plain);
    return 0;
  }
  const std::vector<std::size_t> l1 =
      d.RefValida(s1) ? Lista(d, d.GetCorriente(s1)) : std::vector<std::size_t>{};
  const std::vector<std::size_t> l2 =
      d.RefValida(s2) ? Lista(d, d.GetCorriente(s2)) : std::vector<std::size_t>{};
  if (l1.empty() || l2.empty()) {
    if (!silencio) ui.Message(kTextoPerturbacionSinCaminos, MsgKind::Information);
    return 0;
  }
  // In at the upstream end of s1, out at the downstream end of s2.
  const auto inicio = static_cast<std::int32_t>(d.GetCorriente(s1).m_fria ? 2 * l1.back() + 1 : 2 * l1.front());
  const auto fin = static_cast<std::int32_t>(d.GetCorriente(s2).m_fria ? 2 * l2.front() + 1 : 2 * l2.back());

  // A scratch graph: the loop search's graph and candidates stay as they are.
  CArbol grafo;
  ConstruirMANPerturbaciones(d, grafo);
  grafo.BuscarCaminos(inicio, fin);
  d.m_arbol.perturbacion = grafo.perturbacion;
  if (d.m_arbol.perturbacion.empty()) {
    if (!silencio) ui.Message(kTextoPerturbacionSinCaminos, MsgKind::Information);
    return 0;
  }
  return static_cast<std::int32_t>(d.m_arbol.perturbacion.size());
}

}  // namespace vardo
