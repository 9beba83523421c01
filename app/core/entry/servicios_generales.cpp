/*
 * Helpers that move the utilities sheet's rows in and out of the diagram's utility array,
 * `d.m_servicios`, indexed by k, with each row numbered k + 1. Rows are listed and built, checked
 * cell by cell, then read back or pasted into the utilities they name. After an edit, each
 * utility's cooling or heating kind is set again against the pinch. The combine page gets load
 * totals and a fitting step that keeps, corrects or restores the loads. Steps that read
 * `m_cascada`, the pinch or the cascade copies first call `CalcularObjetivos`, and most also call
 * `ActualizarCurvasServicios`.
 */
#include "app/core/entry/servicios_generales.h"

#include <charconv>
#include <cmath>

#include "app/core/charts/graficas.h"
#include "app/core/entry/celda_numero.h"
#include "model/constantes.h"
#include "model/tabla_problema.h"
#include "platform/core/numtext.h"

namespace vardo {

namespace {

// Has no bounds check: each caller here passes an index that was checked just before or taken from
// the array's own range.
CServicios& Servicio(CDiagrama& d, std::int32_t k) {
  return d.m_servicios[static_cast<std::size_t>(k)];
}

// The first shown integrity area, -1 when none is shown.
std::int32_t PrimeraAreaMostrada(const CDiagrama& d) {
  for (std::size_t a = 0; a < d.m_areas.size(); ++a)
    if (d.m_areas[a].mostrada) return static_cast<std::int32_t>(a);
  return -1;
}

}  // namespace

std::vector<std::int32_t> ServiciosListados(const CDiagrama& d) {
  const bool activas = AreasActivas(d.m_areas);
  std::vector<std::int32_t> v;
  for (std::int32_t k = 0; k < d.GetNumServicios(); ++k)
    if (Considerada(d.m_servicios[static_cast<std::size_t>(k)], d.m_areas, activas)) v.push_back(k);
  return v;
}

// Latent takes precedence: a utility with `m_latente` set reads "Latente" whatever `m_lineal`
// holds.
std::string TipoCalor(const CServicios& s) {
  if (s.m_latente) return kTextoLatente;
  return s.m_lineal ? kTextoSensible : kTextoCombinado;
}

std::vector<FilaServicio> PrepararFilas(CDiagrama& d, const std::vector<std::int32_t>& listados) {
  // Targets and cascade copies are refreshed once, before any row is built; each listed utility
  // then takes the diagram's DT min before its maximum enthalpy is recomputed.
  d.CalcularObjetivos();
  d.ActualizarCurvasServicios();
  std::vector<FilaServicio> filas;
  for (std::int32_t k : listados) {
    CServicios& s = Servicio(d, k);
    s.m_dtMin = d.m_dtMin;
    s.CalcularEntalpiaMaxima();
    // The row number is the index plus one, which `ServicioDeFila` reverses: utility 0 shows "1".
    filas.push_back({std::to_string(k + 1), s.GetNombre(),
                     s.m_fria ? kTextoRefrigeracion : kTextoCalefaccion, TipoCalor(s),
                     NumTexto(s.GetT1()), NumTexto(s.GetT2()), NumTexto(s.m_entalpiaMaxima)});
  }
  return filas;
}

std::int32_t ServicioDeFila(const CDiagrama& d, const std::string& numero) {
  // The whole text must be a number: a row the grid added holds none.
  std::int32_t n = 0;
  const char* fin = numero.data() + numero.size();
  const auto r = std::from_chars(numero.data(), fin, n);
  // With 5 utilities, "3" gives 2, while "3a" (trailing text), "0", "6" and "" all give -1.
  if (numero.empty() || r.ec != std::errc() || r.ptr != fin) return -1;
  return n >= 1 && n <= d.GetNumServicios() ? n - 1 : -1;
}

// The columns of the add page's temperatures.
constexpr int kColumnaEntrada = 4;
constexpr int kColumnaSalida = 5;

// Both temperatures are read into the same `t`, because only the message matters here. The inlet
// is checked first, so a row bad in both cells reports the inlet column. The row is always 0, and
// callers that check several rows set it themselves.
std::optional<CeldaRechazada> ComprobarFila(const FilaServicio& fila, const FilaServicio* escrita) {
  const RangoNumero rango = RangoNumero::Temperatura();
  double t = 0.0;
  std::string mensaje = LeerCelda(fila.tEntrada, escrita ? &escrita->tEntrada : nullptr, rango, t);
  if (!mensaje.empty()) return CeldaRechazada{0, kColumnaEntrada, mensaje};
  mensaje = LeerCelda(fila.tSalida, escrita ? &escrita->tSalida : nullptr, rango, t);
  if (!mensaje.empty()) return CeldaRechazada{0, kColumnaSalida, mensaje};
  return std::nullopt;
}

void LeerFila(CDiagrama& d, const FilaServicio& fila, const FilaServicio* escrita,
              const DefinirServicioFn& definir) {
  const std::int32_t k = ServicioDeFila(d, fila.numero);
  if (k < 0) return;
  CServicios& s = Servicio(d, k);
  s.SetNombre(fila.nombre);
  // A cell still showing what the page wrote keeps the utility's own value instead of the rounded
  // text.
  const double t1 = NumeroCelda(fila.tEntrada, escrita ? &escrita->tEntrada : nullptr, s.GetT1());
  double t2 = NumeroCelda(fila.tSalida, escrita ? &escrita->tSalida : nullptr, s.GetT2());
  // A cooling utility is never cooled, a heating one never heated.
  if (fila.servicio == kTextoRefrigeracion) {
    s.m_fria = 1;
    // For example, a cooling row typed 300 K to 290 K has its outlet raised to 300 K, and a
    // heating row from 400 K to 420 K has its outlet lowered to 400 K.
    if (t2 < t1) t2 = t1;
  } else {
    s.m_fria = 0;
    if (t2 > t1) t2 = t1;
  }
  // Run once `m_fria` is settled, since the kind just changed.
  s.AjustarSignoH();

  bool definido = false;
  if (fila.calor == kTextoCombinado) {
    // Still linear: the row was just made "Combinado", so its table is asked for.
    if (s.m_lineal && definir) {
      // The dialog edits a copy carrying the diagram's DT min and pinch. `s` is replaced only when
      // the user accepts, so a cancel leaves its curve as it was.
      CServicios copia(s);
      copia.m_dtMin = d.m_dtMin;
      copia.m_pinch = d.m_tPinch;
      if (definir(copia)) {
        s = copia;
        definido = true;
      }
    }
    // Whether or not the definition was accepted, a "Combinado" row ends neither linear nor
    // latent.
    s.m_latente = 0;
    s.m_lineal = 0;
  } else {
    s.m_lineal = 1;
    s.m_latente = fila.calor == kTextoLatente ? 1 : 0;
  }
  // A new definition brings its own temperatures; the row still shows the old ones.
  if (definido) return;
  // Temperatures are written after the heat type flags.
  s.SetT1(t1);
  s.SetT2(t2);
  s.m_entalpiaMaxima =
      NumeroCelda(fila.hMaxima, escrita ? &escrita->hMaxima : nullptr, s.m_entalpiaMaxima);
}

namespace {

// The shifted pinch of the whole problem, whichever integrity areas are
// shown: a utility's kind follows the process it serves, not the part of it
// on view.
double PinchProblemaEntero(const CDiagrama& d) {
  // With no area shown, the diagram's pinch is used as it stands. Otherwise a problem table is
  // solved over every stream, with an empty second argument.
  if (!AreasActivas(d.m_areas)) return d.m_tPinch;
  TablaProblema t;
  ResolverTablaProblema(d.m_corrientes, {}, d.m_dtMin, t);
  return t.TemperaturaPinch(d.m_tPinch);
}

// Whether two records of one utility carry the same values in every field a
// row of the table reads or writes.
bool MismaFila(const CServicios& a, const CServicios& b) {
  // The point vectors `m_T` and `m_H` are compared whole, so any point that moved counts as a
  // change.
  return a.GetNombre() == b.GetNombre() && a.m_T == b.m_T && a.m_H == b.m_H &&
         a.m_fria == b.m_fria && a.m_latente == b.m_latente && a.m_lineal == b.m_lineal &&
         a.m_entalpiaMaxima == b.m_entalpiaMaxima;
}

}  // namespace

void ReclasificarServicios(CDiagrama& d, const std::vector<CServicios>& antes) {
  d.CalcularObjetivos();
  const double tp = PinchProblemaEntero(d);
  const double mitad = d.m_dtMin / 2.0;
  // While an area is shown the table lists only part of the utilities: one
  // the edit did not change keeps every value, listed or not.
  const bool soloEditados = AreasActivas(d.m_areas);
  // With no area shown, or with an empty `antes` (the default), every utility is classified. A
  // utility past the end of `antes` counts as new and is classified.
  std::vector<bool> clasificar(d.m_servicios.size(), true);
  for (std::size_t k = 0; soloEditados && k < clasificar.size(); ++k)
    clasificar[k] = k >= antes.size() || !MismaFila(d.m_servicios[k], antes[k]);
  for (std::size_t k = 0; k < d.m_servicios.size(); ++k) {
    if (!clasificar[k]) continue;
    CServicios& s = d.m_servicios[k];
    const double t1 = s.GetT1();
    // For example, with a pinch of 400 K and DT min 20 (half 10), a supply of 385 K cools, 415 K
    // heats, and 405 K moves to 390 K and cools. 390 K itself cools and 410 K heats.
    if (t1 <= tp - mitad) {
      s.m_fria = 1;
    } else if (t1 >= tp + mitad) {
      s.m_fria = 0;
    } else {
      s.SetT1(tp - mitad);
      s.m_fria = 1;
    }
  }
  // Cascade copies are rebuilt only after every kind and supply temperature is settled; the second
  // pass then uses them.
  d.ActualizarCurvasServicios();
  for (std::size_t k = 0; k < d.m_servicios.size(); ++k) {
    if (!clasificar[k]) continue;
    CServicios& s = d.m_servicios[k];
    s.m_dtMin = d.m_dtMin;
    s.AjustarSignoH();
    s.CalcularEntalpiaMaxima();
  }
}

// The first shown area is looked up again on each pass. A utility placed in an area is recorded
// there as `kRefServicio + k`.
std::vector<std::int32_t> AnadirServiciosListados(CDiagrama& d, int n) {
  std::vector<std::int32_t> nuevos;
  for (int i = 0; i < n; ++i) {
    d.AddServicio();
    const std::int32_t k = d.GetNumServicios() - 1;
    nuevos.push_back(k);
    CServicios& s = Servicio(d, k);
    const std::int32_t area = PrimeraAreaMostrada(d);
    if (area >= 0 && !Considerada(s, d.m_areas, true)) {
      s.m_area = area;
      d.m_areas[static_cast<std::size_t>(area)].AddCorriente(kRefServicio + k);
    }
  }
  return nuevos;
}

std::int32_t ServicioBorrado(const std::vector<std::int32_t>& listados,
                             const std::vector<std::string>& numeros) {
  if (listados.empty()) return -1;
  // For example, with listed {0, 2, 5} and numbers {"1", "6"} after deleting the middle row, row 1
  // shows "6" instead of "3", so utility 2 is returned. Numbers {"1", "3"} match every row, so the
  // last listed, 5, is returned.
  for (std::size_t r = 0; r < numeros.size() && r < listados.size(); ++r)
    if (numeros[r] != std::to_string(listados[r] + 1)) return listados[r];
  return listados.back();
}

std::optional<CeldaRechazada> ComprobarPegado(const std::vector<FilaPegada>& filas) {
  for (std::size_t i = 0; i < filas.size(); ++i) {
    FilaServicio fila;
    fila.tEntrada = filas[i].tEntrada;
    // A latent row's outlet is its inlet, whatever was pasted there.
    fila.tSalida = filas[i].calor == kTextoLatente ? fila.tEntrada : filas[i].tSalida;
    // Nothing pasted was written by the program: every cell is checked.
    if (auto r = ComprobarFila(fila, nullptr)) {
      // `ComprobarFila` always reports row 0, so the pasted row's own position is put in.
      r->fila = static_cast<int>(i);
      return r;
    }
  }
  return std::nullopt;
}

void AplicarPegado(CDiagrama& d, const std::vector<std::int32_t>& servicios,
                   const std::vector<FilaPegada>& filas) {
  d.CalcularObjetivos();
  d.ActualizarCurvasServicios();
  const double tp = PinchProblemaEntero(d);
  const double mitad = d.m_dtMin / 2.0;
  for (std::size_t i = 0; i < filas.size() && i < servicios.size(); ++i) {
    if (servicios[i] < 0 || servicios[i] >= d.GetNumServicios()) continue;
    const FilaPegada& f = filas[i];
    // An unreadable cell reads as 0 K; `ComprobarPegado` is expected to have refused such a paste
    // first.
    const double t1 = LeerNumeroTecleado(f.tEntrada).value_or(0.0);
    double t2 = LeerNumeroTecleado(f.tSalida).value_or(0.0);
    bool latente = f.calor == kTextoLatente || t2 == t1;
    if (f.calor == kTextoLatente) t2 = t1;
    // Unlike `ReclasificarServicios`, a supply inside the band around the pinch is not moved; it
    // just cools. With a pinch of 400 K and half of 10, a supply of 405 K stays at 405 K and
    // cools.
    const bool fria = !(t1 > tp + mitad);
    // An outlet on the wrong side collapses onto the inlet and makes the utility latent. For
    // example, heating from 450 K to 470 K becomes 450 K to 450 K.
    if (fria ? t2 < t1 : t2 > t1) {
      t2 = t1;
      latente = true;
    }
    CServicios& s = Servicio(d, servicios[i]);
    s.SetNombre(f.nombre);
    s.m_fria = fria ? 1 : 0;
    s.m_latente = latente ? 1 : 0;
    s.NormalizarEntalpia();
    s.AjustarSignoH();
    s.SetT1(t1);
    s.SetT2(t2);
    s.m_dtMin = d.m_dtMin;
    s.CalcularEntalpiaMaxima();
  }
}

void GraficaServicio(CDiagrama& d, CGrafica& g, std::int32_t servicio) {
  // The grand composite is always drawn, so an index out of range leaves only the process curve.
  GraficaGrandCompuesta(d, g, false, false);
  if (servicio < 0 || servicio >= d.GetNumServicios()) return;
  const CServicios& s = Servicio(d, servicio);
  g.AddSerie("Servicio", 0, s.m_fria ? kColorRefrigeracion : kColorCalefaccion);
  const double h = s.m_entalpiaMaxima;
  const double mitad = d.m_dtMin / 2.0;
  for (std::int32_t i = 0; i < s.GetNumPuntos(); ++i) {
    const double hi = s.GetPunto(i, 0);
    const double ti = s.GetPunto(i, 1);
    // With h = 100 and hi = 0.25, a cooling point lies at x = 75 and a heating one at x = -125. A
    // cooling curve is shifted up by half DT min and a heating one down, so 300 K plots at 310 or
    // 290 when half is 10.
    const double x = s.m_fria ? h - hi * h : -(hi * h + h);
    const double y = s.m_fria ? ti + mitad : ti - mitad;
    g.AddPunto(ValorGrafica(x, 2), ValorGrafica(y, 2));
  }
}

// ------------------------------------------------------------ combine page

double MaximoBarra(const CServicios& s, bool ajustar) {
  const double h = s.m_entalpiaMaxima;
  // For example, with H = -120 and a load of 800, the fitted maximum is max(120, 800) = 800, and
  // the unfitted one is max(|-70| × 10 = 700, 800) = 800.
  return std::max(ajustar ? std::fabs(h) : std::fabs(h + 50.0) * 10.0, s.m_carga);
}

TotalesServicios CalcularTotales(CDiagrama& d, const std::vector<std::int32_t>& listados) {
  d.CalcularObjetivos();
  TotalesServicios t;
  // The cascade's first entry is the minimum heating and its last the minimum cooling. An empty
  // cascade leaves both at 0.
  if (!d.m_cascada.empty()) {
    t.calefaccionMinima = d.m_cascada.front();
    t.refrigeracionMinima = d.m_cascada.back();
  }
  for (std::int32_t k : listados) {
    const CServicios& s = Servicio(d, k);
    (s.m_fria ? t.refrigeracion : t.calefaccion) += s.m_carga;
  }
  return t;
}

std::string TextoTotal(double suma, double minimo) {
  return NumTexto(suma) + " kW/" + NumTexto(minimo) + " kW";
}

CambioAjustado AplicarCambioAjustado(CDiagrama& d, const std::vector<double>& guardadas) {
  if (d.m_servicios.empty()) return CambioAjustado::Aceptado;
  if (d.ServiciosAjustanGrandCompuesta()) return CambioAjustado::Aceptado;

  const std::size_t n = d.m_servicios.size();
  std::size_t j = 0;
  // If no load differs, or `guardadas` is shorter, j stays 0 and the first utility is treated as
  // the changed one.
  for (std::size_t k = 0; k < n && k < guardadas.size(); ++k)
    if (d.m_servicios[k].m_carga != guardadas[k]) {
      j = k;
      break;
    }
  CServicios& cambiado = d.m_servicios[j];
  double otros = 0.0;
  for (std::size_t k = 0; k < n; ++k)
    if (k != j && d.m_servicios[k].m_fria == cambiado.m_fria) otros += d.m_servicios[k].m_carga;
  d.CalcularObjetivos();
  double objetivo = 0.0;
  // A cooling utility aims at the last cascade entry, a heating one at the first.
  if (!d.m_cascada.empty()) objetivo = cambiado.m_fria ? d.m_cascada.back() : d.m_cascada.front();
  const double resto = objetivo - otros;
  // A negative remainder would be a negative load: the others already
  // exceed what this side needs.
  if (resto >= 0.0 && std::fabs(resto) < std::fabs(cambiado.m_entalpiaMaxima)) {
    // For example, with a target of 500 and the others on that side carrying 320, the remainder is
    // 180. It is taken when |H max| exceeds 180; a remainder equal to |H max| is refused.
    cambiado.m_carga = resto;
    if (d.ServiciosAjustanGrandCompuesta()) return CambioAjustado::Corregido;
  }
  // This also undoes the remainder written just above when that did not fit.
  for (std::size_t k = 0; k < n && k < guardadas.size(); ++k) d.m_servicios[k].m_carga = guardadas[k];
  return CambioAjustado::Rechazado;
}

void LimitarCargas(CDiagrama& d) {
  for (CServicios& s : d.m_servicios) {
    // Only loads above |H max| are lowered: a load of 200 on H max -150 becomes 150, and negative
    // loads stay as they are.
    const double h = std::fabs(s.m_entalpiaMaxima);
    if (s.m_carga > h) s.m_carga = h;
  }
}

}  // namespace vardo
