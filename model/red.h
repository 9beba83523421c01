// Network calculation, network checks and per-exchanger results of a
// designed network: result codes and the helpers the three share.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/diagrama.h"
#include "platform/core/dc.h"

namespace vardo {

// Results of the network calculation and of the network check. An
// exchanger index (0 or more) means errors were found at that exchanger.
inline constexpr std::int32_t kRedSinAvisos = -1;   // nothing to report
inline constexpr std::int32_t kRedSoloAvisos = -2;  // warnings only
// The set values leave some exchanger undetermined; the user has been
// told. Callers that open the exchanger editor on a result use exchanger 0.
inline constexpr std::int32_t kRedIndeterminada = -3;

// Passes of the network calculation before it gives up.
inline constexpr int kMaxPasadasRed = 500;

// Residual heat below which an inner boundary of the cascade with utilities
// is a utility pinch (kW).
inline constexpr double kTolPinchServicio = 0.001;

// Text of the failure message, listing the exchangers left uncalculated.
std::string TextoRedIndeterminada(const std::vector<std::int32_t>& sinCalcular);

// Utility pinches of the cascade with utilities, in cascade order: the inner
// interval temperatures (second to last but one) whose residual heat is below
// 0.001 and that lie more than 0.01 from the process pinch.
std::vector<double> PinchesServicioRed(const CDiagrama& d);

// Label of a stream reference in messages: "%d" for a process stream,
// "S%d" for a utility (numbers from 1).
std::string EtiquetaCorriente(std::int32_t ref);

// Shown-area filter. True when at least one integrity area is shown.
bool HayAreasMostradas(const CDiagrama& d);
// A stream or utility takes part when no area is shown, or when its own area
// index names a shown area.
bool CorrienteEnAreaMostrada(const CDiagrama& d, std::int32_t ref, bool hayAreas);
// An exchanger takes part when each side that names a stream or utility
// passes the stream filter.
bool CambiadorEnAreaMostrada(const CDiagrama& d, const CCambiador& c, bool hayAreas);

// The stream or utility a side reference names; null for the generic utility
// or a reference that names no record.
CCorriente* CorrienteDeLado(CDiagrama& d, std::int32_t ref);
const CCorriente* CorrienteDeLado(const CDiagrama& d, std::int32_t ref);

// Whether an exchanger side's end temperatures put its circle left of a pinch
// line at shifted temperature tLinea (the hotter side): a hot outlet at or
// above the line, a cold outlet above it. A side at the line's temperature at
// both ends (a latent stream on the pinch) may stand on either side: nullopt.
std::optional<bool> ALaIzquierda(const CCambiador& c, bool caliente, double tLinea,
                                 double dtMin);

// ---- Operations of the network object ----
// Network calculation: result as described with kRed*.
std::int32_t CalcularRed(CDiagrama& d);
// Orders every stream's and utility's exchanger list by outlet temperature
// and places the exchanger circles on the grid.
void OrdenarCambiadores(CDiagrama& d);
// The same for a drawing on dc (its font selected): every exchanger takes a
// column of its own, both its circles on it, on its streams' drawn lines and
// between the pinch lines its temperatures call for, clear of `ocupados` (the
// texts and boxes already drawn, y upwards), of `trazos` (the slanted strokes
// drawn: arrow heads, a split's branch leaving and joining its stream) and of
// every other exchanger's circles, texts and link line, each stream's
// exchangers from left to right in the order of its list. An end moved by
// hand keeps its place until its stream's next full placement.
struct ResultadoColocacion {
  std::int32_t sinSitio = 0;      // found no free column: its rows are too short
  std::int32_t fueraDeOrden = 0;  // found one only out of its streams' order
  bool Completa() const { return sinSitio == 0 && fueraDeOrden == 0; }
  // Fewer exchangers without a column first, then fewer out of order.
  bool MejorQue(const ResultadoColocacion& o) const {
    return sinSitio != o.sinSitio ? sinSitio < o.sinSitio : fueraDeOrden < o.fueraDeOrden;
  }
};
ResultadoColocacion OrdenarCambiadores(CDiagrama& d, Dc& dc, const std::vector<Rect>& ocupados,
                                       const std::vector<Rect>& trazos);

// What a placement reads of the one before it: the exchangers' columns and
// the streams' ordering markers, to place again from the same state.
struct EstadoColocacion {
  std::vector<Rect> extremos;  // hot end, cold end of each exchanger
  std::vector<bool> provisionales;
  std::vector<std::int32_t> marcas;  // streams, then utilities
};
EstadoColocacion TomarColocacion(const CDiagrama& d);
// `deNuevo`: every column is placed anew (ends moved by hand stay).
void DevolverColocacion(CDiagrama& d, const EstadoColocacion& e, bool deNuevo);
// Network check: rewrites the check text; kRedSinAvisos, kRedSoloAvisos
// or the index of the exchanger named by the last error.
std::int32_t ComprobarRed(CDiagrama& d);
// Heat-transfer area of exchanger i (m²); 0 for a negligible duty or when
// its end differences leave no finite mean difference.
double AreaCambiador(const CDiagrama& d, std::int32_t i);
// Capital cost of exchanger i: the capital-cost target of a scratch network
// that holds only the exchanger's two streams, cut to its temperatures.
double CosteCambiadores(const CDiagrama& d, std::int32_t i);
// That scratch network: the cost and target settings of d, no areas, and
// copies of the side streams (or utilities) of exchanger i from its inlet to
// its outlet, hot side first.
CDiagrama RedDeCambiador(const CDiagrama& d, std::int32_t i);
// Heat exchanger i moves across the process pinch or a utility pinch (kW).
double CalorCrucePinch(CDiagrama& d, std::int32_t i);

}  // namespace vardo
