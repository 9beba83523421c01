/*
 * Edits heat transfer coefficients on the model m_diagrama, one stream and one utility at a time.
 * Each side shows a single record, and corriente_ and servicio_ name the records shown. Before
 * another record is shown, before the estimate wizard runs, and before OK closes, GuardarCorriente
 * and GuardarServicio read the shown fields back into the model; a refused field stops that step.
 * Utilities come from the problem's own list when ModoDefinido holds. Otherwise they are two
 * default utilities, heating and cooling, and each of those also has an editable temperature.
 */
#include "dialogs/entry/dlg_coeficientes.h"

#include <algorithm>

#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/entry/dlg_estimar_h.h"
#include "dialogs/entry/ejecutar_modelo.h"
#include "model/constantes.h"
#include "model/objetivos_area.h"
#include "platform/core/numtext.h"
#include "platform/qt/messagerunner.h"

namespace vardo {

namespace {

// The temperature of a default utility not yet set.
constexpr const char* kSinTemperatura = "-";

// Two groups side by side, streams on the left and utilities on the right. Each group has a number
// field with its up-down control, a read-only name, the coefficient field and an estimate button.
// Only the utility group has a temperature field.
kit::Template Plantilla() {
  using namespace kit;
  using D = CCoeficientesDlg;
  return Template{"Coeficientes de Transmisión de Calor",
                  306,
                  127,
                  {
                      Group("Corrientes", 6, 4, 144, 98),
                      Label("Corriente número:", 13, 19, 62, 8),
                      Edit(D::kIdCorriente, 78, 17, 40, 12, kDigits),
                      UpDown(D::kIdPasoCorriente, D::kIdCorriente, 108, 17, 10, 12),
                      Edit(D::kIdNombreCorriente, 13, 34, 130, 12, kReadOnly),
                      Label("Coeficiente:", 13, 55, 42, 8),
                      Edit(D::kIdCoefCorriente, 57, 53, 50, 12),
                      Label("kW/(m2·K)", 110, 55, 36, 8),
                      Button(D::kIdEstimarCorriente, "Estimar coeficiente", 38, 80, 76, 14),
                      Group("Servicios Generales ", 156, 4, 144, 98),
                      Label("Servicio número:", 163, 19, 62, 8),
                      Edit(D::kIdServicio, 228, 17, 40, 12, kDigits),
                      UpDown(D::kIdPasoServicio, D::kIdServicio, 258, 17, 10, 12),
                      Edit(D::kIdNombreServicio, 163, 34, 130, 12, kReadOnly),
                      Label("Coeficiente:", 163, 52, 42, 8),
                      Edit(D::kIdCoefServicio, 207, 50, 50, 12),
                      Label("kW/(m2·K)", 260, 52, 36, 8),
                      Label("Temperatura:", 159, 67, 47, 8),
                      Edit(D::kIdTemperatura, 207, 65, 50, 12),
                      Label("K", 260, 67, 10, 8),
                      Button(D::kIdEstimarServicio, "Estimar coeficiente", 188, 83, 76, 14),
                      Button(kIdOk, "Aceptar", 192, 108, 50, 14, kDefault),
                      Button(kIdCancel, "Cancelar", 250, 108, 50, 14),
                  }};
}

// Only a temperature above 0 K is one; anything else is shown as not set.
std::string TextoTemperatura(double t) {
  // A stored temperature that is not valid, such as 0 or a negative value, is shown as "-" and
  // never as a number.
  return TemperaturaGenericaValida(t) ? NumTexto(t) : kSinTemperatura;
}

}  // namespace

CCoeficientesDlg::CCoeficientesDlg(QWidget* parent) : kit::Dialog(Plantilla(), parent) {
  // A step never shows a message: a refused field makes it beep and stay.
  OnStep(kIdPasoCorriente, [this](int pos, int paso) {
    // A quiet refusal returns false, which keeps the up-down where it was. Otherwise i is the
    // zero-based target: pos 3 with paso +1 gives i 3, which is stream number 4. A target out of
    // range is accepted but shows nothing new.
    if (!GuardarCorriente(corriente_, false)) return false;
    const int i = pos - 1 + paso;
    if (i >= 0 && i < m_diagrama.GetNumCorrientes()) MostrarCorriente(i);
    return true;
  });
  OnStep(kIdPasoServicio, [this](int pos, int paso) {
    if (!GuardarServicio(servicio_, false)) return false;
    const int i = pos - 1 + paso;
    if (i >= 0 && i < NumServicios()) MostrarServicio(i);
    return true;
  });
  OnFocusIn(kIdCorriente, [this] {
    // While an arrow is held, the step handler does the saving itself.
    if (!ArrowHeld(kIdPasoCorriente)) GuardarCorriente(corriente_);
  });
  OnFocusOut(kIdCorriente, [this] {
    const int n = m_diagrama.GetNumCorrientes();
    // With no streams the upper bound is taken as 1, so the clamp range stays valid. Typed 0
    // becomes stream 1, and a number past n becomes stream n.
    const int i = std::clamp(Integer(kIdCorriente), 1, std::max(n, 1)) - 1;
    // The stream already shown keeps the fields as typed.
    if (i == corriente_) SetInt(kIdCorriente, i + 1);
    else MostrarCorriente(i);
  });
  OnFocusIn(kIdServicio, [this] {
    if (!ArrowHeld(kIdPasoServicio)) GuardarServicio(servicio_);
  });
  OnFocusOut(kIdServicio, [this] {
    const int numero = Integer(kIdServicio);
    // In default mode, any number up to 1 picks heating (index 0) and any other number picks
    // cooling (index 1).
    const int i = ModoDefinido() ? std::clamp(numero, 1, std::max(NumServicios(), 1)) - 1
                                 : (numero <= 1 ? 0 : 1);
    if (i == servicio_) SetInt(kIdServicio, i + 1);
    else MostrarServicio(i);
  });
  // The wizard shows both sides again afterwards: both are stored first.
  OnClick(kIdEstimarCorriente, [this] {
    if (GuardarMostrados()) Estimar(corriente_);
  });
  OnClick(kIdEstimarServicio, [this] {
    if (GuardarMostrados()) Estimar(kRefServicio + servicio_);
  });
}

// The problem's own utilities are used only when they are visible and cover the problem; otherwise
// the two default utilities are used.
bool CCoeficientesDlg::ModoDefinido() {
  return m_diagrama.m_serviciosVisibles && m_diagrama.ServiciosCubrenProblema();
}

int CCoeficientesDlg::NumServicios() { return ModoDefinido() ? m_diagrama.GetNumServicios() : 2; }

void CCoeficientesDlg::OnInit() {
  // The range is at least 1, so a problem without streams still gets a valid up-down range.
  // MostrarServicio later widens the utility range in defined mode.
  SetRange(kIdPasoCorriente, 1, std::max(m_diagrama.GetNumCorrientes(), 1));
  SetPos(kIdPasoCorriente, 1);
  SetRange(kIdPasoServicio, 1, 2);
  SetPos(kIdPasoServicio, 1);
  MostrarCorriente(0);
  MostrarServicio(0);
}

void CCoeficientesDlg::MostrarCorriente(int i) {
  // An index out of range only disables the estimate button, and corriente_ and the fields stay as
  // they were.
  const bool hay = i >= 0 && i < m_diagrama.GetNumCorrientes();
  Enable(kIdEstimarCorriente, hay);
  if (!hay) return;
  corriente_ = i;
  const CCorriente& c = m_diagrama.m_corrientes[static_cast<std::size_t>(i)];
  SetInt(kIdCorriente, i + 1);
  SetPos(kIdPasoCorriente, i + 1);
  SetText(kIdNombreCorriente, c.GetNombre());
  SetNumber(kIdCoefCorriente, c.m_h, 10);
}

bool CCoeficientesDlg::GuardarCorriente(int i, bool decir) {
  // Nothing is read unless i is the stream shown, so the fields are never written into a different
  // stream. The value is read into h first, so a refused field leaves the model unchanged.
  if (i < 0 || i >= m_diagrama.GetNumCorrientes() || i != corriente_) return true;
  double h = m_diagrama.m_corrientes[static_cast<std::size_t>(i)].m_h;
  if (!ReadNumber(kIdCoefCorriente, h, RangoNumero::Coeficiente(), !decir)) return false;
  m_diagrama.m_corrientes[static_cast<std::size_t>(i)].m_h = h;
  return true;
}

void CCoeficientesDlg::MostrarServicio(int i) {
  CDiagrama& d = m_diagrama;
  if (ModoDefinido()) {
    SetReadOnly(kIdTemperatura, true);
    SetText(kIdTemperatura, "");
    Enable(kIdEstimarServicio, true);
    SetRange(kIdPasoServicio, 1, d.GetNumServicios());
    // Returns before servicio_ is updated, so an index out of range leaves the previous record
    // current.
    if (i < 0 || i >= d.GetNumServicios()) return;
    const CServicios& s = d.m_servicios[static_cast<std::size_t>(i)];
    SetText(kIdNombreServicio, s.GetNombre());
    SetNumber(kIdCoefServicio, s.m_h, 10);
  } else {
    SetReadOnly(kIdTemperatura, false);
    SetText(kIdTemperatura, kSinTemperatura);
    Enable(kIdEstimarServicio, false);
    SetRange(kIdPasoServicio, 1, 2);
    // Default temperatures that are not valid are worked out from the problem's intervals, after
    // the targets are calculated.
    if (!TemperaturaGenericaValida(d.m_tCalienteGenerico) ||
        !TemperaturaGenericaValida(d.m_tFrioGenerico)) {
      d.CalcularObjetivos();
      // A problem without intervals keeps them unset, and so is one that
      // would lie at or below 0 K.
      FijarTemperaturasGenericas(d, d.m_temperaturas);
    }
    // Any index other than 0 becomes 1, the cooling utility.
    i = i == 0 ? 0 : 1;
    const bool calor = i == 0;
    SetText(kIdTemperatura, TextoTemperatura(calor ? d.m_tCalienteGenerico : d.m_tFrioGenerico));
    SetNumber(kIdCoefServicio, calor ? d.m_hCalienteGenerico : d.m_hFrioGenerico);
    SetText(kIdNombreServicio, calor ? "Calefacción" : "Refrigeración");
  }
  servicio_ = i;
  SetInt(kIdServicio, i + 1);
  SetPos(kIdPasoServicio, i + 1);
}

bool CCoeficientesDlg::GuardarServicio(int i, bool decir) {
  CDiagrama& d = m_diagrama;
  // Only the utility shown is read back into the model, and only in the mode it was shown in.
  if (i != servicio_) return true;
  if (ModoDefinido()) {
    if (i < 0 || i >= d.GetNumServicios()) return true;
    double h = d.m_servicios[static_cast<std::size_t>(i)].m_h;
    if (!ReadNumber(kIdCoefServicio, h, RangoNumero::Coeficiente(), !decir)) return false;
    d.m_servicios[static_cast<std::size_t>(i)].m_h = h;
    return true;
  }
  if (i < 0 || i > 1) return true;
  const bool calor = i == 0;
  double h = calor ? d.m_hCalienteGenerico : d.m_hFrioGenerico;
  double t = calor ? d.m_tCalienteGenerico : d.m_tFrioGenerico;
  // The "-" of a temperature not set, left untouched, keeps it unset.
  if (!ReadNumber(kIdCoefServicio, h, RangoNumero::Coeficiente(), !decir) ||
      !ReadNumber(kIdTemperatura, t, RangoNumero::Temperatura(), !decir))
    return false;
  // A temperature shown, typed or not, lies above 0 K.
  if (t != kTSentinel && !RangoNumero::Temperatura().Contiene(t)) {
    Refuse(kIdTemperatura, RangoNumero::Temperatura().Mensaje(), !decir);
    return false;
  }
  (calor ? d.m_hCalienteGenerico : d.m_hFrioGenerico) = h;
  (calor ? d.m_tCalienteGenerico : d.m_tFrioGenerico) = t;
  return true;
}

void CCoeficientesDlg::Estimar(std::int32_t ref) {
  // Streams are referred to by their index and utilities by kRefServicio plus their index. The
  // fields are redrawn only when the wizard returns true.
  if (!EjecutarAsistenteCoeficientes(this, m_diagrama, ref)) return;
  // Both sides show their records again: either may have been estimated.
  MostrarCorriente(corriente_);
  MostrarServicio(servicio_);
}

bool CCoeficientesDlg::GuardarMostrados() {
  // The && stops at a refused stream field, so the utility fields are read only once the stream is
  // saved.
  return GuardarCorriente(corriente_) && GuardarServicio(servicio_);
}

void CCoeficientesDlg::OnOK() {
  // Unlike a step, OK uses the default decir, and the dialog closes only when both sides are
  // saved.
  if (!GuardarMostrados()) return;
  kit::Dialog::OnOK();
}

bool EjecutarCoeficientes(QWidget* padre, DlgCoeficientes& d) {
  CCoeficientesDlg dlg(padre);
  // Runs the dialog through EjecutarSobreModelo on the record.
  return EjecutarSobreModelo(dlg, d);
}

void RegistrarCoeficientes(FabricaDialogosQt& fabrica) {
  fabrica.Registrar<DlgCoeficientes>(EjecutarCoeficientes);
}

}  // namespace vardo
