/*
 * A dialog for DT min and the film coefficients, working on modelo_, that shows the minimum number
 * of exchangers and the minimum area they give. Two Selectors page through the streams and the
 * utilities. In defined mode the utilities are the diagram's own records; otherwise they are the
 * default heating and cooling, whose temperature can also be edited. Calcular stores the shown
 * stream and then the shown utility, recomputes the targets and writes the results; focus-out,
 * Enter, estimates and OK all go through it. RangoTemperaturaPorDefecto bounds a default utility's
 * temperature by the process's shifted temperatures.
 */
#include "dialogs/analysis/dlg_area_minima.h"

#include <vector>

#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/analysis/coeficientes.h"
#include "model/constantes.h"
#include "model/objetivos_area.h"
#include "platform/core/numtext.h"

namespace vardo {

namespace {

kit::Template Plantilla() {
  using namespace kit;
  using D = CAreaMinimaDlg;
  return Template{
      "Área mínima de intercambio",
      306,
      207,
      {
          Label("Diferencia mínima de temperatura:", 7, 9, 118, 8),
          Edit(D::kIdDTMin, 128, 7, 50, 12),
          Label("K", 182, 9, 10, 8),
          Group("Corrientes", 7, 24, 144, 104),
          Label("Corriente número:", 13, 39, 64, 8),
          Edit(D::kIdCorriente, 80, 37, 40, 12, kDigits),
          UpDown(D::kIdSpinCorriente, D::kIdCorriente, 0, 0, 10, 12),
          Edit(D::kIdNombreCorriente, 13, 54, 132, 12, kReadOnly),
          Label("Coeficiente:", 13, 73, 42, 8),
          Edit(D::kIdCoefCorriente, 56, 71, 50, 12),
          Label("kW/(m2·K)", 109, 73, 38, 8),
          Button(D::kIdEstimarCorriente, "Estimar coeficiente", 13, 106, 80, 14),
          Group("Servicios Generales ", 155, 24, 144, 104),
          Label("Servicio número:", 161, 39, 64, 8),
          Edit(D::kIdServicio, 228, 37, 40, 12, kDigits),
          UpDown(D::kIdSpinServicio, D::kIdServicio, 0, 0, 10, 12),
          Edit(D::kIdNombreServicio, 161, 54, 132, 12, kReadOnly),
          Label("Coeficiente:", 161, 73, 46, 8),
          Edit(D::kIdCoefServicio, 210, 71, 46, 12),
          Label("kW/(m2·K)", 259, 73, 38, 8),
          Label("Temperatura:", 161, 89, 46, 8),
          Edit(D::kIdTempServicio, 210, 87, 46, 12),
          Label("K", 259, 89, 10, 8),
          Button(D::kIdEstimarServicio, "Estimar coeficiente", 161, 106, 80, 14),
          Label("Número mínimo de cambiadores:", 7, 141, 118, 8),
          Edit(D::kIdNMin, 128, 139, 50, 12, kReadOnly),
          Label("Área mínima de intercambio:", 7, 157, 118, 8),
          Edit(D::kIdArea, 128, 155, 50, 12, kReadOnly),
          Label("m2", 182, 157, 12, 8),
          Label("", 7, 171, 184, 16, kPlain, D::kIdMotivo),
          Button(D::kIdCalcular, "Calcular", 0, 0, 10, 10, kHidden | kDefault),
          Button(kIdOk, "Aceptar", 195, 186, 50, 14),
          Button(kIdCancel, "Cancelar", 249, 186, 50, 14),
      }};
}

// The temperatures a default utility may take: the heating must reach the
// hottest temperature of the process it serves (the highest shifted interval
// temperature + DT min/2) and the cooling the coldest (the lowest − DT
// min/2). The limit is accepted as it is shown, to six digits.
RangoNumero RangoTemperaturaPorDefecto(CDiagrama& d, bool frio) {
  RangoNumero r;
  // The targets are recomputed first so that m_temperaturas matches the current DT min and
  // coefficients. This has the side effect of updating every target on modelo_.
  d.CalcularObjetivos();
  const std::vector<double>& T = d.m_temperaturas;
  // With no temperatures the range is left as RangoNumero's default.
  if (T.empty()) return r;
  const double medio = d.m_dtMin / 2.0;
  if (frio) {
    // With shifted temperatures from 450 down to 310 K and DT min 10, cooling may go up to 305 K
    // and heating must reach at least 455 K. kTolSpan widens each bound so that the rounded limit
    // quoted in the message is itself accepted.
    const double limite = T.back() - medio;
    r.maximo = limite + kTolSpan;
    r.mensaje = "La temperatura de la refrigeración no puede ser mayor que " + NumTexto(limite) +
                " K, la temperatura más baja a la que debe enfriar el proceso.";
  } else {
    const double limite = T.front() + medio;
    r.minimo = limite - kTolSpan;
    r.mensaje = "La temperatura de la calefacción no puede ser menor que " + NumTexto(limite) +
                " K, la temperatura más alta a la que debe calentar el proceso.";
  }
  return r;
}

}  // namespace

CAreaMinimaDlg::CAreaMinimaDlg(const CDiagrama& modelo, QWidget* parent)
    : CDialogoObjetivos(Plantilla(), modelo, kIdDTMin, parent) {
  // Saving with Aviso::Foco means a bad value blocks the step and is selected in place.
  corrientes_ = {kIdCorriente,
                 kIdSpinCorriente,
                 [this] { return modelo_.GetNumCorrientes(); },
                 [this](int i) { MostrarCorriente(i); },
                 [this](int i) { return GuardarCoeficienteCorriente(i, Aviso::Foco); }};
  servicios_ = {kIdServicio,
                kIdSpinServicio,
                [this] { return NumServicios(); },
                [this](int i) { MostrarServicio(i); },
                [this](int i) { return GuardarServicio(i, Aviso::Foco); }};
  Conectar(*this, corrientes_);
  Conectar(*this, servicios_);
  // Leaving one of these fields recalculates silently, so a bad entry shows no message until Enter
  // or OK.
  for (int id : {kIdCoefCorriente, kIdCoefServicio, kIdTempServicio})
    OnFocusOut(id, [this] { Calcular(Aviso::Ninguno); });
  OnClick(kIdCalcular, [this] { CalcularConAviso(); });
  OnClick(kIdEstimarCorriente, [this] {
    const int i = ItemMostrado(*this, corrientes_);
    if (i >= 0) Estimar(i);
  });
  OnClick(kIdEstimarServicio, [this] {
    const int i = ItemMostrado(*this, servicios_);
    // Utilities are estimated only in defined mode, as reference kRefServicio + index.
    if (i >= 0 && ModoDefinido()) Estimar(kRefServicio + i);
  });
}

void CAreaMinimaDlg::OnInit() {
  AceptarDecimales(*this, {kIdCoefCorriente, kIdCoefServicio, kIdTempServicio});
  // The range stays at least 1 so that a diagram with no streams still gets a usable spin.
  // MostrarServicio resizes the utility range once the mode is known.
  SetRange(kIdSpinCorriente, 1, std::max(1, modelo_.GetNumCorrientes()));
  SetPos(kIdSpinCorriente, 1);
  SetRange(kIdSpinServicio, 1, 2);
  SetPos(kIdSpinServicio, 1);
  if (modelo_.GetNumCorrientes() > 0) MostrarCorriente(0);
  MostrarServicio(0);
  SetNumber(kIdDTMin, modelo_.m_dtMin);
  Calcular(Aviso::Ninguno);
}

void CAreaMinimaDlg::OnOK() {
  // Every field shown is stored, or refused with the dialog left open.
  if (!CalcularConAviso()) return;
  kit::Dialog::OnOK();
}

void CAreaMinimaDlg::MostrarCorriente(int i) {
  // i must be a valid stream index. OnInit passes 0 only when streams exist, and the other callers
  // get i from ItemMostrado.
  const CCorriente& c = modelo_.m_corrientes[static_cast<std::size_t>(i)];
  SetInt(kIdCorriente, i + 1);
  SetText(kIdNombreCorriente, c.GetNombre());
  SetNumber(kIdCoefCorriente, c.m_h, 10);
}

bool CAreaMinimaDlg::GuardarCoeficienteCorriente(int i, Aviso aviso) {
  double& h = modelo_.m_corrientes[static_cast<std::size_t>(i)].m_h;
  return LeerCampo(*this, kIdCoefCorriente, h, RangoNumero::Coeficiente(), aviso);
}

void CAreaMinimaDlg::MostrarServicio(int i) {
  if (ModoDefinido()) {
    // Defined utilities keep their own temperatures, so the field is read-only and GuardarServicio
    // stores only the coefficient.
    SetReadOnly(kIdTempServicio, true);
    Enable(kIdEstimarServicio, true);
    SetRange(kIdSpinServicio, 1, modelo_.GetNumServicios());
    const CServicios& s = modelo_.m_servicios[static_cast<std::size_t>(i)];
    SetInt(kIdServicio, i + 1);
    SetText(kIdNombreServicio, s.GetNombre());
    SetNumber(kIdCoefServicio, s.m_h, 10);
    return;
  }
  SetReadOnly(kIdTempServicio, false);
  Enable(kIdEstimarServicio, false);
  SetRange(kIdSpinServicio, 1, 2);
  // FijarTemperaturasPorDefecto runs on modelo_ before the generic temperature is read below.
  FijarTemperaturasPorDefecto(modelo_);
  const bool frio = i == kServicioRefrigeracion;
  // The number always names the utility shown, so that storing it later
  // writes the fields back where they came from.
  SetInt(kIdServicio, frio ? 2 : 1);
  // A utility with no temperature above 0 K for this problem shows none.
  const double t = frio ? modelo_.m_tFrioGenerico : modelo_.m_tCalienteGenerico;
  if (TemperaturaGenericaValida(t)) SetNumber(kIdTempServicio, t);
  else SetText(kIdTempServicio, "");
  SetNumber(kIdCoefServicio, frio ? modelo_.m_hFrioGenerico : modelo_.m_hCalienteGenerico);
  SetText(kIdNombreServicio, frio ? kNombreRefrigeracion : kNombreCalefaccion);
}

bool CAreaMinimaDlg::GuardarServicio(int i, Aviso aviso) {
  if (ModoDefinido()) {
    // A number beyond the defined utilities stores nothing and lets the caller carry on.
    if (i >= modelo_.GetNumServicios()) return true;
    double& h = modelo_.m_servicios[static_cast<std::size_t>(i)].m_h;
    return LeerCampo(*this, kIdCoefServicio, h, RangoNumero::Coeficiente(), aviso);
  }
  const bool frio = i == kServicioRefrigeracion;
  double& t = frio ? modelo_.m_tFrioGenerico : modelo_.m_tCalienteGenerico;
  double& h = frio ? modelo_.m_hFrioGenerico : modelo_.m_hCalienteGenerico;
  // The temperature is read as a temperature first, then against the
  // process it serves.
  double leida = t;
  // The three entries are stored together or not at all, so a rejected temperature also leaves the
  // coefficient unstored. Because LeerCampos stops at the first refusal, the general temperature
  // check speaks before the process bound does.
  return LeerCampos(*this,
                    {{kIdCoefServicio, &h, RangoNumero::Coeficiente()},
                     {kIdTempServicio, &leida, RangoNumero::Temperatura()},
                     {kIdTempServicio, &t, RangoTemperaturaPorDefecto(modelo_, frio)}},
                    aviso);
}

bool CAreaMinimaDlg::Calcular(Aviso aviso) {
  const int c = ItemMostrado(*this, corrientes_);
  // A refused field returns false before the targets are recomputed, so the results on screen stay
  // those of the last accepted values.
  if (c >= 0 && !GuardarCoeficienteCorriente(c, aviso)) return false;
  const int s = ItemMostrado(*this, servicios_);
  if (s >= 0 && !GuardarServicio(s, aviso)) return false;
  modelo_.CalcularObjetivos();
  // Composites that touch need an unbounded area; an area too large for a
  // double (a tiny coefficient) shows as "-"; where no area can be computed
  // the dialog says so and why.
  const double area = modelo_.CalcularAreaMinima(0);
  EscribirResultado(*this, kIdArea, area, true, kTextoAreaInfinita);
  // The reason line is cleared whenever the area can be computed.
  SetText(kIdMotivo, NoCalculable(area)
                         ? "El área no se puede calcular: " + MotivoNoCalculable(modelo_, 0) + "."
                         : std::string());
  SetInt(kIdNMin, modelo_.CalcularNMinCambiadores(0));
  // A default utility left without a temperature may have been given one.
  if (s >= 0 && !ModoDefinido() && Text(kIdTempServicio).empty()) MostrarServicio(s);
  return true;
}

void CAreaMinimaDlg::Estimar(std::int32_t ref) {
  // A cancelled or failed estimate leaves the screen unchanged.
  if (!EstimarCoeficientes(this, modelo_, ref)) return;
  // References below the utility range are stream indexes and are shown directly.
  if (EsServicio(ref)) MostrarServicio(IndiceServicio(ref));
  else MostrarCorriente(ref);
  // The area shown goes with the new coefficient.
  Calcular(Aviso::Ninguno);
}

bool EjecutarAreaMinima(QWidget* padre, DlgAreaMinima& d) {
  return EjecutarSobreModelo<CAreaMinimaDlg>(padre, d);
}

void RegistrarAreaMinima(FabricaDialogosQt& fabrica) {
  // Maps DlgAreaMinima requests to EjecutarAreaMinima, which runs the dialog on the request's
  // model.
  fabrica.Registrar<DlgAreaMinima>(EjecutarAreaMinima);
}

}  // namespace vardo
