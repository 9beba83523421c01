// Unit and area targets of a network before it is designed: the minimum
// number of exchanger units (counted above and below the process pinch) and
// the minimum heat-transfer area of the balanced composite curves (vertical
// heat transfer, each stream with its own film coefficient).
//
// soloObjetivos = 1 ignores the defined utilities: the residual utility needs
// are two generic latent utilities. With 0, the defined utilities take part
// when the network shows them. The composite curves are built on local data:
// the process targets the network holds are those of CalcularObjetivos
// afterwards, and the stream and utility arrays are unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/diagrama.h"

namespace vardo {

// Multipliers of the film coefficients used by the area target (the cost
// target scales them by the cost laws). An empty list means 1 for every
// process stream (utility); a list shorter than the array leaves the rest at 1.
struct FactoresPelicula {
  std::vector<double> corrientes;
  std::vector<double> servicios;
  double calienteGenerico = 1.0;
  double frioGenerico = 1.0;
};

// Logarithmic mean of two end temperature differences, positive. Equal ends
// give their common value. Zero when either end is zero or the ends have
// opposite signs (curves touching or crossing: no finite mean).
double MediaLogaritmica(double dt1, double dt2);

// Minimum number of units: (streams above the pinch - 1) + (streams below
// the pinch - 1). Recomputes the process targets first, so that the process
// pinch is the current one.
std::int32_t CalcularNMinCambiadores(CDiagrama& d, std::int32_t soloObjetivos);
// The same with the process targets of d taken as they stand, when the caller
// has just computed them (CalcularObjetivos): one problem table fewer.
std::int32_t CalcularNMinCambiadores(CDiagrama& d, std::int32_t soloObjetivos,
                                     bool objetivosAlDia);

// Minimum area (m²) of the balanced composite curves; infinite where they
// touch with heat passing between them (DT min 0 at the pinch), and so is the
// capital cost then. Not a number (NoCalculable) where no area stands for
// them: the composites cross (a utility at temperatures that do not suit the
// process), or a residual need would take a generic utility at or below 0 K.
double CalcularAreaMinima(CDiagrama& d, std::int32_t soloObjetivos);
// The same with every film coefficient multiplied by its factor.
double CalcularAreaMinima(CDiagrama& d, std::int32_t soloObjetivos, const FactoresPelicula& f);

// A generic utility temperature a target may use: a real one, above 0 K (the
// unset mark -10000 is not).
bool TemperaturaGenericaValida(double t);
// The generic utilities' temperatures of a run with interval temperatures T
// (shifted, highest first): the hottest + DT min and the coldest − DT min,
// each left at the unset mark where it would not be valid.
struct TemperaturasGenericas {
  double caliente, frio;
};
TemperaturasGenericas DerivarTemperaturasGenericas(const std::vector<double>& T, double dtMin);
// Fixes those of the network's generic temperatures that are not valid yet
// from T; a set one stays whatever DT min does later.
void FijarTemperaturasGenericas(CDiagrama& d, const std::vector<double>& T);

// An area or cost target that cannot be computed (not a number).
bool NoCalculable(double v);
// Why the area target of d cannot be computed, as a clause for the user.
inline constexpr const char* kMotivoCurvasCruzadas = "las curvas compuestas se cruzan";
inline constexpr const char* kMotivoRefrigeracionBajoCero =
    "la refrigeración tendría que estar a 0 K o menos";
inline constexpr const char* kMotivoCalefaccionBajoCero =
    "la calefacción tendría que estar a 0 K o menos";
std::string MotivoNoCalculable(CDiagrama& d, std::int32_t soloObjetivos);

// An area or cost target as written for the user: its number with the given
// significant digits, the word that says it is not finite, or that it cannot
// be computed.
inline constexpr const char* kTextoAreaInfinita = "infinita";
inline constexpr const char* kTextoCosteInfinito = "infinito";
inline constexpr const char* kTextoNoCalculable = "no calculable";
std::string TextoObjetivo(double v, const char* infinito, int digitos = 6);

}  // namespace vardo
