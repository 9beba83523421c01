// The streams sheet "Añadir Corrientes" through the program's dialog
// factory, driven as a user drives it: the main page (adding, numbering, the
// walk over a split, what a typed number does), the enthalpy table with its
// corrections and preview, the physical properties and the costs pages.
#include <gtest/gtest.h>

#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/core/charts/tabla_puntos.h"
#include "app/core/entry/corriente_edicion.h"
#include "app/core/entry/propiedades_fisicas.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/entry/dlg_corrientes.h"
#include "dialogs/entry/dlg_estimar_h.h"
#include "dialogs/entry/registro.h"
#include "model/bifurcacion_edicion.h"
#include "model/constantes.h"
#include "platform/core/numtext.h"
#include "servicios_prueba.h"
#include "tests/comun/clic_con_pregunta.h"
#include "tests/comun/kit_controles.h"
#include "tests/comun/kit_prueba.h"

namespace vardo::prueba {
namespace {

using P = CCorrientesDlg;
using E = CAjusteHDlg;
using F = CPropCorrDlg;
using C = CCorrelCorrDlg;
using Guion = std::function<void(Driver&, CCorrientesSheet&)>;

// C0 290 -> 400 K m·cp 2; the hot stream "Gases" 500 -> 300 K m·cp 2 split
// at 450 into branches of 60 and 40 % mixing at 350 (streams 1 to 4); with
// `cola`, the cold stream "Cola" 300 -> 350 m·cp 1 after the split's run.
CDiagrama ConDivision(bool cola) {
  CDiagrama d;
  // Streams are numbered from 1 on the sheet, so index 1, "Gases", is shown as number 2, and once
  // split the whole split keeps that number.
  d.AddCorriente(290, 400, 2.0, 1, 0);
  d.AddCorriente(500, 300, 2.0, 0, 0);
  d.m_corrientes[1].SetNombre("Gases");
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value: a
  // failed split is reported and the diagram is still handed back.
  EXPECT_EQ(BifurcarCorriente(d, 1, 450, 350, 350, 60, 40), 0);
  if (cola) {
    // Appended after the split's four entries, so it lands at index 5 and is shown as number 6,
    // the "6" the walking and typed-number tests expect after "2".
    d.AddCorriente(300, 350, 1.0, 1, 0);
    d.m_corrientes.back().SetNombre("Cola");
  }
  return d;
}

// n linear streams named "S1", "S2", ... (i -> 300 + 10 i K, m·cp i + 1).
CDiagrama Lineales(int n) {
  CDiagrama d;
  for (int i = 0; i < n; ++i) {
    // Stream i runs from 300 K to 310 + 10 i K with m·cp i + 1. S1 is 300 -> 310 K at m·cp 1 with
    // a heat of 10, the "310." and "10." the read-only table shows in its second row. The fourth
    // argument 1 makes each one cold.
    d.AddCorriente(300, 310 + 10 * i, i + 1.0, 1, 0);
    d.m_corrientes.back().SetNombre("S" + std::to_string(i + 1));
  }
  return d;
}

// One non-linear cold stream with a table of three points.
CDiagrama NoLineal() {
  CDiagrama d;
  // Added as a linear stream first. Clearing m_lineal and replacing both tables makes it
  // non-linear, while the m·cp of 1 given here stays and is what the main page shows in its
  // read-only m·cp field.
  d.AddCorriente(300, 400, 1.0, 1, 0);
  CCorriente& s = d.m_corrientes[0];
  s.m_lineal = 0;
  s.m_T = {300, 350, 400};
  s.m_H = {0, 60, 100};
  return d;
}

// Compares only the name, both tables, the cold flag and linearity. Properties, costs and m·cp are
// not looked at, so tests that change those check them field by field. `cual` names the stream in
// a failure.
void EsperarMismaCorriente(const CCorriente& a, const CCorriente& b, const std::string& cual) {
  EXPECT_EQ(a.GetNombre(), b.GetNombre()) << cual;
  EXPECT_EQ(a.m_T, b.m_T) << cual;
  EXPECT_EQ(a.m_H, b.m_H) << cual;
  EXPECT_EQ(a.m_fria, b.m_fria) << cual;
  EXPECT_EQ(a.m_lineal, b.m_lineal) << cual;
}

class Corrientes : public ::testing::Test {
 protected:
  // Registers the entry dialogs. This also installs the coefficient wizard: in a fresh fixture the
  // costs page's Estimar button is enabled.
  Corrientes() { RegistrarDialogosEntrada(fabrica_); }
  // Clears the wizard hook, so a lambda set by one test, which captures that test's locals by
  // reference, is never called after the test has ended.
  ~Corrientes() override { SetEstimarCoeficiente(nullptr); }

  // Runs the sheet on d through the factory with one script.
  bool Correr(DlgCorrientes& d, Guion guion) {
    // The script is given to the runner before the factory opens the sheet, and the cast checks
    // that the dialog it drives is the streams sheet. An ASSERT that fails inside the lambda only
    // returns from the lambda.
    runner_.ScriptDialog([guion](Driver& dr) {
      auto* hoja = dynamic_cast<CCorrientesSheet*>(&dr.Dialog());
      ASSERT_NE(hoja, nullptr);
      guion(dr, *hoja);
    });
    // True when the sheet is accepted (Aceptar or Enter), false when it is closed with Cancel or
    // Escape. After a Cancel, d.modelo is left as it was, as the first test checks.
    return fabrica_.Corrientes(d);
  }

  // The texts of the messages shown, in order.
  std::vector<std::string> Mensajes() const {
    // The log's first record carries the sheet's title, and message records follow it. Only the
    // messages are kept, in the order shown. The log is not cleared between runs, so loops call
    // runner_.Clear() before each case.
    std::vector<std::string> m;
    for (const RunRecord& r : runner_.Log())
      if (r.kind == RunRecord::Kind::Message) m.push_back(r.text);
    return m;
  }

  static std::string Png(const std::string& nombre) {
    // Screenshots go to the test framework's temporary directory. Nothing here compares them; they
    // are only written.
    return std::string(::testing::TempDir()) + nombre + ".png";
  }

  FabricaDialogosQt fabrica_;
  ScriptedRunner runner_;
  // Built from runner_, so it has to be declared after it. Members are destroyed in reverse order,
  // so it goes before runner_ does.
  kit::ScopedModalRunner usar_{runner_};
};

// ================================================================ main page

TEST_F(Corrientes, SinCorrientesMuestraUnaCalienteYCancelarNoDevuelveNada) {
  // The factory must offer the sheet before it can be run at all.
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::CorrientesSheet));
  DlgCorrientes d;
  std::string numero, entrada, salida, mcp, h;
  // -2 is no radio index and 0 is no spin bound, so a value the script never read cannot pass for
  // an expected one.
  int lineal = -2, tipo = -2, calor = -2, dado = -2, lo = 0, hi = 0;
  EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    // Read before any click. An empty diagram opens on one stream numbered 1, from 0 to 1 K with
    // zero m·cp and heat, and the shown numbers end in a point.
    numero = dr.Text(P::kIdNumero);
    entrada = dr.Text(P::kIdTEntrada);
    salida = dr.Text(P::kIdTSalida);
    mcp = dr.Text(P::kIdMcp);
    h = dr.Text(P::kIdH);
    // RadioIndex gives the position of the checked button in each group: 0 for linear, hot and
    // sensible. In the m·cp group it is 1 when the heat is given and 0 when m·cp is.
    lineal = hoja.Principal().RadioIndex(P::kIdLineal);
    tipo = hoja.Principal().RadioIndex(P::kIdCaliente);
    calor = hoja.Principal().RadioIndex(P::kIdSensible);
    dado = hoja.Principal().RadioIndex(P::kIdRadioMcp);
    // The spin control's range follows the number of streams: one stream gives the range 1 to 1.
    auto* giro = hoja.Principal().Get<kit::UpDownWidget>(P::kIdGiro);
    lo = giro->Lower();
    hi = giro->Upper();
    dr.Grab(Png("corrientes_principal"));
    // Streams added, then Cancel.
    dr.Click(P::kIdAnadir);
    dr.Click(P::kIdAnadir);
    EXPECT_EQ(hoja.Principal().Modelo().GetNumCorrientes(), 3);
    dr.Cancel();
  }));
  EXPECT_EQ(runner_.Log().front().text, "Añadir Corrientes");
  EXPECT_EQ(numero, "1");
  EXPECT_EQ(entrada, "0.");
  EXPECT_EQ(salida, "1.");
  EXPECT_EQ(mcp, "0.");
  EXPECT_EQ(h, "0.");
  EXPECT_EQ(lineal, 0);
  EXPECT_EQ(tipo, 0);   // hot
  EXPECT_EQ(calor, 0);  // sensible
  EXPECT_EQ(dado, 1);   // heat given
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
  EXPECT_EQ(d.modelo.GetNumCorrientes(), 0);
}

TEST_F(Corrientes, AnadirGuardaLaMostradaYAnadeUnaFriaQueTomaComoSeDioElCalor) {
  DlgCorrientes d;
  std::string numero;
  int hi = 0, tipo = -2, dado = -2;
  CCorriente nueva;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    // m·cp 4 over 300 -> 350 K gives the stored heat 4 × 50 = 200. The stream rises, so it is
    // stored cold although the cold radio was never clicked.
    dr.Type(P::kIdNombre, "Agua");
    dr.Type(P::kIdTEntrada, "300");
    dr.Type(P::kIdTSalida, "350");
    dr.Click(P::kIdRadioMcp);
    dr.Type(P::kIdMcp, "4");
    // Stores the typed stream and shows a new one numbered 2, the spin's upper bound growing to 2.
    dr.Click(P::kIdAnadir);
    numero = dr.Text(P::kIdNumero);
    hi = hoja.Principal().Get<kit::UpDownWidget>(P::kIdGiro)->Upper();
    tipo = hoja.Principal().RadioIndex(P::kIdCaliente);
    dado = hoja.Principal().RadioIndex(P::kIdRadioMcp);
    // A copy of the new stream as the page holds it, read before Aceptar drops it.
    nueva = hoja.Principal().Modelo().m_corrientes.back();
    dr.Ok();
  }));
  EXPECT_EQ(numero, "2");
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(tipo, 1);  // cold
  EXPECT_EQ(dado, 0);  // m·cp, as the stream before it
  // The new stream, left untouched, is not handed back.
  ASSERT_EQ(d.modelo.GetNumCorrientes(), 1);
  const CCorriente& a = d.modelo.m_corrientes[0];
  EXPECT_EQ(a.GetNombre(), "Agua");
  EXPECT_EQ(a.m_T, (std::vector<double>{300, 350}));
  EXPECT_EQ(a.m_H, (std::vector<double>{0, 200}));
  EXPECT_EQ(a.m_fria, 1);
  EXPECT_EQ(a.m_entalpiaDada, 0);
  const CCorriente& b = nueva;
  // The new stream starts from 0 to 1 K with zero heat, the same table the empty sheet showed.
  EXPECT_EQ(b.m_T, (std::vector<double>{0, 1}));
  EXPECT_EQ(b.m_H, (std::vector<double>{0, 0}));
  EXPECT_EQ(b.m_fria, 1);
  EXPECT_EQ(b.m_entalpiaDada, 0);
}

TEST_F(Corrientes, LasTemperaturasDecidenCalienteOFriaYUnaLatenteSeDaPorSuCalor) {
  // Each case types its values on S1's page and lists what S1 holds after Aceptar.
  struct Caso {
    const char* nombre;
    std::function<void(Driver&)> teclear;
    std::vector<double> t, h;
    int fria;
    double mcp;
    int entalpiaDada;
  };
  // The type radio is clicked after the temperatures, so each sensible case checks whether the
  // click or the temperatures decide. The lambda copies pointers to string literals.
  auto sensible = [](const char* t1, const char* t2, const char* mcp, int radioTipo) {
    return [=](Driver& dr) {
      dr.Type(P::kIdTEntrada, t1);
      dr.Type(P::kIdTSalida, t2);
      dr.Click(P::kIdRadioMcp);
      dr.Type(P::kIdMcp, mcp);
      dr.Click(radioTipo);
    };
  };
  // Traced: 400 -> 300 K at m·cp 5 gives 5 × (300 − 400) = −500 and a hot stream, although cold
  // was clicked. 300 -> 400 gives +500 and a cold one, though hot was clicked. An m·cp of −5 is
  // stored as 5 with the same +500. The latent case stores both temperatures at 373.15, its heat
  // signed −200 for a hot stream, m·cp −1 and the heat-given flag 1.
  const Caso casos[] = {
      {"bajando marcada fría", sensible("400", "300", "5", P::kIdFria), {400, 300}, {0, -500}, 0, 5, 0},
      {"subiendo marcada caliente", sensible("300", "400", "5", P::kIdCaliente), {300, 400}, {0, 500},
       1, 5, 0},
      {"m·cp negativo", sensible("300", "400", "-5", P::kIdFria), {300, 400}, {0, 500}, 1, 5, 0},
      {"latente caliente",
       [](Driver& dr) {
         dr.Type(P::kIdTEntrada, "373.15");
         dr.Click(P::kIdLatente);
         dr.Type(P::kIdH, "200");
         dr.Click(P::kIdCaliente);
       },
       {373.15, 373.15}, {0, -200}, 0, -1, 1},
  };
  for (const Caso& c : casos) {
    DlgCorrientes d;
    // One existing stream to overwrite, so the typed values land on index 0.
    d.modelo = Lineales(1);
    bool latenteVacios = false;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      c.teclear(dr);
      const bool latente = hoja.Principal().Checked(P::kIdLatente);
      // Always true for a sensible case. For a latent one it needs the outlet and m·cp boxes
      // empty, the outlet read-only and the heat radio checked.
      latenteVacios = !latente || (dr.Text(P::kIdTSalida).empty() && dr.Text(P::kIdMcp).empty() &&
                                   hoja.Principal().IsReadOnly(P::kIdTSalida) &&
                                   hoja.Principal().Checked(P::kIdRadioH));
      dr.Ok();
    })) << c.nombre;
    const CCorriente& s = d.modelo.m_corrientes[0];
    SCOPED_TRACE(c.nombre);
    EXPECT_TRUE(latenteVacios);
    EXPECT_EQ(s.m_T, c.t);
    EXPECT_EQ(s.m_H, c.h);
    EXPECT_EQ(s.m_fria, c.fria);
    EXPECT_DOUBLE_EQ(s.m_mcp, c.mcp);
    EXPECT_EQ(s.m_entalpiaDada, c.entalpiaDada);
  }
}

TEST_F(Corrientes, UnNumeroEscritoYIntroGuardanCadaCorrienteEnLaSuya) {
  DlgCorrientes d;
  d.modelo = Lineales(2);
  // A copy taken before the run, against which the untouched stream is compared.
  const CDiagrama antes = d.modelo;
  std::string numero, nombre;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    dr.Type(P::kIdNombre, "Nuevo");
    dr.Focus(P::kIdNumero);  // stores stream 1 as shown
    dr.Type(P::kIdNumero, "2");
    dr.Enter();  // shows stream 2, then Aceptar stores it into itself
  }));
  // The name typed on stream 1 went to stream 1. Stream 2, shown by the typed number, was stored
  // onto itself unchanged.
  EXPECT_EQ(d.modelo.m_corrientes[0].GetNombre(), "Nuevo");
  EsperarMismaCorriente(d.modelo.m_corrientes[1], antes.m_corrientes[1], "corriente 2");
}

TEST_F(Corrientes, UnNumeroEscritoSobreUnaRamaMuestraLaDivisionConElDeSuPrimeraRama) {
  DlgCorrientes d;
  // C0 is number 1, indices 1 to 4 (numbers 2 to 5) all belong to the split shown as number 2, and
  // Cola is number 6.
  d.modelo = ConDivision(true);
  const CDiagrama antes = d.modelo;
  struct Visto {
    std::string numero, nombre, entrada;
  };
  std::vector<Visto> vistos;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    // Typed 3, 4 and 5 fall inside the split and show it as 2. A typed 9 is past the last stream
    // and shows 6, Cola, and after it a typed 0 leaves 6 shown. Moving the focus to the name box
    // leaves the number box, which is when the typed number is acted on here.
    for (const char* escrito : {"4", "3", "5", "9", "0"}) {
      dr.Type(P::kIdNumero, escrito);
      dr.Focus(P::kIdNombre);
      vistos.push_back({dr.Text(P::kIdNumero), dr.Text(P::kIdNombre), dr.Text(P::kIdTEntrada)});
    }
    dr.Type(P::kIdNumero, "4");
    dr.Focus(P::kIdNombre);
    // Leaving the page and OK store the split into the split.
    ASSERT_TRUE(dr.Page(1));
    ASSERT_TRUE(dr.Page(0));
    vistos.push_back({dr.Text(P::kIdNumero), dr.Text(P::kIdNombre), dr.Text(P::kIdTEntrada)});
    dr.Ok();
  }));
  const std::vector<std::vector<std::string>> esperados = {
      {"2", "Gases", "500."}, {"2", "Gases", "500."}, {"2", "Gases", "500."},
      {"6", "Cola", "300."},  {"6", "Cola", "300."},  {"2", "Gases", "500."}};
  ASSERT_EQ(vistos.size(), esperados.size());
  for (std::size_t i = 0; i < vistos.size(); ++i) {
    EXPECT_EQ(vistos[i].numero, esperados[i][0]) << i;
    EXPECT_EQ(vistos[i].nombre, esperados[i][1]) << i;
    EXPECT_EQ(vistos[i].entrada, esperados[i][2]) << i;
  }
  // No stream changed although the split was shown, left and accepted several times, and the
  // split's own record in m_bifurcadas is unchanged too.
  for (std::size_t i = 0; i < antes.m_corrientes.size(); ++i)
    EsperarMismaCorriente(d.modelo.m_corrientes[i], antes.m_corrientes[i], std::to_string(i));
  EsperarMismaCorriente(d.modelo.m_bifurcadas[0].corriente, antes.m_bifurcadas[0].corriente,
                        "división");
}

TEST_F(Corrientes, LasFlechasRecorrenUnaDivisionComoUnaSolaCorriente) {
  const struct {
    const char* nombre;
    bool cola;
    std::vector<int> pasos;
    std::vector<std::string> numeros;  // shown after each step
  } casos[] = {
      {"con cola", true, {1, 1, -1, -1, 1, 1, 1}, {"2", "6", "2", "1", "2", "6", "6"}},
      {"al final", false, {1, 1, -1}, {"2", "2", "1"}},
  };
  // Traced with Cola: from 1, +1 shows the split as 2. The next +1 skips numbers 3 to 5 and lands
  // on 6. Two −1 steps go back to 2 and then 1. The last +1 at 6 stays on 6. Without Cola the
  // split is last, so +1 from 2 stays on 2.
  for (const auto& c : casos) {
    DlgCorrientes d;
    d.modelo = ConDivision(c.cola);
    const CDiagrama antes = d.modelo;
    std::vector<std::string> numeros;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
      for (int paso : c.pasos) {
        // One arrow click on the spin control; the number shown is read after each.
        dr.Step(P::kIdGiro, paso);
        numeros.push_back(dr.Text(P::kIdNumero));
      }
      dr.Ok();
    }));
    EXPECT_EQ(numeros, c.numeros) << c.nombre;
    // Walking stores each shown stream, and none of them changes.
    for (std::size_t i = 0; i < antes.m_corrientes.size(); ++i)
      EsperarMismaCorriente(d.modelo.m_corrientes[i], antes.m_corrientes[i], c.nombre);
  }
}

TEST_F(Corrientes, UnaFlechaTrasEscribirUnNumeroGuardaLaCorrienteQueSeMuestra) {
  DlgCorrientes d;
  d.modelo = Lineales(3);
  const CDiagrama antes = d.modelo;
  std::string numero, nombre;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    dr.Type(P::kIdNombre, "Primera");
    // Typed but not yet acted on: the arrow starts from the typed 2, not from the 1 still shown.
    dr.Type(P::kIdNumero, "2");
    dr.Step(P::kIdGiro, 1);  // from the typed 2 to 3
    numero = dr.Text(P::kIdNumero);
    nombre = dr.Text(P::kIdNombre);
    dr.Ok();
  }));
  EXPECT_EQ(numero, "3");
  EXPECT_EQ(nombre, "S3");
  // The name typed before the arrow is stored on stream 1, the one shown when it was typed. Stream
  // 2, never shown, keeps its data.
  EXPECT_EQ(d.modelo.m_corrientes[0].GetNombre(), "Primera");
  EsperarMismaCorriente(d.modelo.m_corrientes[1], antes.m_corrientes[1], "corriente 2");
}

TEST_F(Corrientes, UnaRamaNoPuedeSerLatenteYAlVolverSeVeLaUltimaMostrada) {
  DlgCorrientes d;
  d.modelo = ConDivision(true);
  // Index 3 lies inside the split, so the sheet opens on number 2.
  d.corriente = 3;  // a branch: the split is shown under number 2
  std::string primero, vuelta;
  bool sensible = false, latente = true;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    primero = dr.Text(P::kIdNumero);
    // Latente is refused on the split: sensible stays checked and latent stays unchecked.
    dr.Click(P::kIdLatente);
    sensible = hoja.Principal().Checked(P::kIdSensible);
    latente = hoja.Principal().Checked(P::kIdLatente);
    // One step forward from the split lands on 6, Cola. Leaving for page 2 and coming back must
    // keep 6, the last stream shown, not the stream the sheet was opened on.
    dr.Step(P::kIdGiro, 1);
    ASSERT_TRUE(dr.Page(2));
    ASSERT_TRUE(dr.Page(0));
    vuelta = dr.Text(P::kIdNumero);
    dr.Ok();
  }));
  EXPECT_EQ(primero, "2");
  EXPECT_TRUE(sensible);
  EXPECT_FALSE(latente);
  EXPECT_EQ(vuelta, "6");
  // The split's record is stored with m_latente 0.
  EXPECT_EQ(d.modelo.m_bifurcadas[0].corriente.m_latente, 0);
}

TEST_F(Corrientes, LoEscritoSeGuardaAntesDeMostrarDeNuevoLaCorrienteLineal) {
  const struct {
    const char* nombre;
    CDiagrama modelo;
    bool temperatura;  // a supply temperature typed too (a linear stream)
  } casos[] = {
      {"lineal", Lineales(1), true},
      {"no lineal", NoLineal(), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case runs its own sheet, so the log is cleared to count only that case's messages.
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = c.modelo;
    std::string nombre, entrada;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
      dr.Type(P::kIdNombre, "Vapor");
      if (c.temperatura) dr.Type(P::kIdTEntrada, "295,5");
      // Clicking Lineal shows the stream again as linear. What was typed before must be stored
      // first, or the name and temperature would be lost. The non-linear stream shows its first
      // table temperature, 300, as the inlet.
      dr.Click(P::kIdLineal);
      nombre = dr.Text(P::kIdNombre);
      entrada = dr.Text(P::kIdTEntrada);
      dr.Ok();
    }));
    EXPECT_EQ(nombre, "Vapor");
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.GetNombre(), "Vapor");
    EXPECT_EQ(s.m_lineal, 1);
    // "295,5", typed with a decimal comma, is shown and stored as 295.5.
    EXPECT_EQ(entrada, c.temperatura ? "295.5" : "300.");
    EXPECT_DOUBLE_EQ(s.GetT1(), c.temperatura ? 295.5 : 300.0);
    EXPECT_TRUE(Mensajes().empty());
  }
}

TEST_F(Corrientes, UnaNoLinealMuestraSusDatosSinPoderEditarlos) {
  DlgCorrientes d;
  d.modelo = NoLineal();
  std::vector<std::string> textos;
  std::vector<bool> soloLectura;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    for (int id : {P::kIdTEntrada, P::kIdTSalida, P::kIdMcp, P::kIdH}) {
      textos.push_back(dr.Text(id));
      soloLectura.push_back(hoja.Principal().IsReadOnly(id));
    }
    EXPECT_EQ(hoja.Principal().RadioIndex(P::kIdLineal), 1);
    dr.Ok();
  }));
  // The non-linear stream shows its first and last table temperatures, the m·cp of 1 given when it
  // was built, and its last enthalpy, 100. Every field is read-only, and the table is unchanged
  // after Aceptar.
  EXPECT_EQ(textos, (std::vector<std::string>{"300.", "400.", "1.", "100."}));
  EXPECT_EQ(soloLectura, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{300, 350, 400}));
}

// ================================================================ enthalpy

struct CasoTabla {
  const char* nombre;
  // Rows typed over the three rows of the stream's table (the first
  // enthalpy stays "0").
  std::vector<FilaPuntos> filas;
  // The table stored after leaving the page, and whether the stream ends cold.
  std::vector<double> t, h;
  int fria;
  // Whether exactly one kMsgTablaNoMonotona message is expected.
  bool aviso;
};

TEST_F(Corrientes, LaTablaSeCorrigeAlSalirConUnAvisoONinguno) {
  // Traced: 340 after 350 is raised to 350 with a warning. Two equal 300 K rows become 300 and
  // 300.01 without one. An enthalpy of 100 after 120 is raised to 120 with a warning. Both fixes
  // in one table give a single warning. A rising table typed with negative enthalpies is stored
  // positive without one. A falling table is stored hot.
  const CasoTabla casos[] = {
      {"caliente correcta", {{"400", "0"}, {"350", "-100"}, {"300", "-150"}}, {400, 350, 300},
       {0, -100, -150}, 0, false},
      {"temperatura que retrocede", {{"300", "0"}, {"350", "100"}, {"340", "200"}}, {300, 350, 350},
       {0, 100, 200}, 1, true},
      {"temperaturas iguales", {{"300", "0"}, {"300", "50"}, {"350", "100"}}, {300, 300.01, 350},
       {0, 50, 100}, 1, false},
      {"entalpía que retrocede", {{"300", "0"}, {"350", "120"}, {"400", "100"}}, {300, 350, 400},
       {0, 120, 120}, 1, true},
      {"dos correcciones", {{"300", "0"}, {"350", "120"}, {"340", "100"}}, {300, 350, 350},
       {0, 120, 120}, 1, true},
      {"fría escrita negativa", {{"300", "0"}, {"350", "-100"}, {"400", "-150"}}, {300, 350, 400},
       {0, 100, 150}, 1, false},
  };
  for (const CasoTabla& c : casos) {
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      for (std::size_t r = 0; r < c.filas.size(); ++r) {
        // Grid row 0 holds the headings, so data row r is grid row r + 1. Column 0 is the
        // temperature and column 1 the enthalpy; the first row's enthalpy is left at 0.
        EditCell(t, static_cast<int>(r) + 1, 0, c.filas[r].t);
        if (r > 0) EditCell(t, static_cast<int>(r) + 1, 1, c.filas[r].h);
      }
      // Leaving the enthalpy page is when the table is checked and corrected.
      ASSERT_TRUE(dr.Page(0));
      dr.Ok();
    })) << c.nombre;
    SCOPED_TRACE(c.nombre);
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.m_T, c.t);
    EXPECT_EQ(s.m_H, c.h);
    EXPECT_EQ(s.m_fria, c.fria);
    EXPECT_EQ(s.m_lineal, 0);
    // A typed table is stored as a plain table, not as a formula's result.
    EXPECT_EQ(s.m_ajustada, 0);
    const std::vector<std::string> avisos =
        c.aviso ? std::vector<std::string>{kMsgTablaNoMonotona} : std::vector<std::string>{};
    EXPECT_EQ(Mensajes(), avisos);
  }
}

TEST_F(Corrientes, LaTablaDeEntalpiasTomaLaComaYRechazaLoQueNoEsUnNumero) {
  // The middle point (350 K, 60 kW) of the three-point table.
  struct Caso {
    int col;
    const char* texto;
    bool tomado;
    std::vector<double> t, h;
  };
  // The comma is taken as a decimal point. Letters, and a number followed by a letter, are refused
  // whole.
  const Caso casos[] = {
      {0, "325,5", true, {300, 325.5, 400}, {0, 60, 100}},
      {1, "60,5", true, {300, 350, 400}, {0, 60.5, 100}},
      {0, "abc", false, {300, 350, 400}, {0, 60, 100}},
      {1, "abc", false, {300, 350, 400}, {0, 60, 100}},
      {1, "6x", false, {300, 350, 400}, {0, 60, 100}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " en la columna " + std::to_string(c.col));
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    std::string antes, despues;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      // Grid row 2 is the middle data point.
      antes = t.TextMatrix(2, c.col).toStdString();
      EditCell(t, 2, c.col, c.texto);
      despues = t.TextMatrix(2, c.col).toStdString();
      // Compares addresses, so only the third case, "abc" as a temperature, is photographed.
      if (&c == &casos[2]) dr.Grab(Png("corrientes_entalpia_rechazo"));
      ASSERT_TRUE(dr.Page(0));
      dr.Ok();
    }));
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.m_T, c.t);
    EXPECT_EQ(s.m_H, c.h);
    if (c.tomado) {
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_EQ(despues, c.col == 0 ? "325.5" : "60.5");
    } else {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número."});
      EXPECT_EQ(despues, antes);
    }
  }
}

TEST_F(Corrientes, LaTablaDeUnaLinealEsDeSoloLecturaYNoSeGuarda) {
  DlgCorrientes d;
  d.modelo = Lineales(1);
  bool soloLectura = false;
  std::string t2, h2;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    // A linear stream's table comes from its data: the grid refuses typing and both row buttons
    // are disabled.
    soloLectura = t.ReadOnlyTable() && !t.AddButton()->isEnabled() && !t.DelButton()->isEnabled();
    t2 = t.TextMatrix(2, 0).toStdString();
    h2 = t.TextMatrix(2, 1).toStdString();
    dr.Ok();
  }));
  EXPECT_TRUE(soloLectura);
  // S1 runs 300 -> 310 K at m·cp 1, so its second row shows 310 K and a heat of 10.
  EXPECT_EQ(t2, "310.");
  EXPECT_EQ(h2, "10.");
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Corrientes, LaTablaCopiaLaFilaAnteriorYNoBajaDeDosFilas) {
  DlgCorrientes d;
  d.modelo = NoLineal();
  std::vector<std::string> trasAnadir, trasBorrar;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    // Añadir appends a fourth data row copying the third, (400, 100).
    ClickAt(t.AddButton());
    for (int c = 0; c < 2; ++c) trasAnadir.push_back(t.TextMatrix(4, c).toStdString());
    // Down to one data row: the second comes back.
    for (int i = 0; i < 3; ++i) {
      // The last row is made current before each Borrar, so the table goes from four data rows to
      // three, then two, then one.
      t.Grid()->SetCurrentCell(t.Rows() - 1, 0, true);
      ClickAt(t.DelButton());
    }
    // With the first temperature changed to 320, deleting row 2 shows what the returning row
    // holds: a copy of row 1, (320, 0).
    EditCell(t, 1, 0, "320");
    t.Grid()->SetCurrentCell(2, 0, true);
    ClickAt(t.DelButton());
    for (int r = 1; r < t.Rows(); ++r)
      for (int c = 0; c < 2; ++c) trasBorrar.push_back(t.TextMatrix(r, c).toStdString());
    dr.Ok();
  }));
  EXPECT_EQ(trasAnadir, (std::vector<std::string>{"400.", "100."}));
  // Typed cells keep their text as typed, so they read "320" and not "320.".
  EXPECT_EQ(trasBorrar, (std::vector<std::string>{"320", "0", "320", "0"}));
  const std::vector<std::string> m = Mensajes();
  ASSERT_FALSE(m.empty());
  // Each deletion that left one data row.
  EXPECT_EQ(std::count(m.begin(), m.end(), std::string(kMsgDosFilas)), 2);
  // The two equal rows are stored as they stand.
  EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{320, 320}));
}

TEST_F(Corrientes, LaVistaPreviaSeDibujaUnaVezTrasCargarLaTabla) {
  const struct {
    const char* nombre;
    CDiagrama modelo;
    const char* serie;
    Rgb color;
    Point ultimo;
  } casos[] = {
      {"fria_no_lineal", NoLineal(), "Entalpía", MakeRgb(0, 0, 200), {10000, 40000}},
      {"fria_lineal", Lineales(1), "Entalpía", MakeRgb(0, 0, 200), {1000, 31000}},
      {"caliente", [] {
         CDiagrama d;
         d.AddCorriente(400, 300, 2.0, 0, 0);
         return d;
       }(),
       "Entalpia", MakeRgb(180, 0, 0), {0, 30000}},
  };
  // Each expected last point is the table's last row times 100: NoLineal's (H 100, T 400) gives
  // {10000, 40000}, and S1's (10, 310) gives {1000, 31000}. The hot stream, 400 -> 300 K at m·cp
  // 2, has H 0 and −200 and is drawn from x 20000 to {0, 30000}. It is the case with the
  // unaccented label, which the first-point check uses to tell it apart.
  for (const auto& c : casos) {
    DlgCorrientes d;
    d.modelo = c.modelo;
    EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      CAjusteHDlg& pag = hoja.Entalpia();
      // Entering the page starts the preview's timer and draws nothing yet.
      EXPECT_FALSE(pag.GraficaDibujada());
      EXPECT_EQ(pag.TimerPeriod(E::kIdTemporizador), 100);
      // Nothing is drawn until the preview's delay has passed.
      ManualClock::Advance(99);
      EXPECT_FALSE(pag.GraficaDibujada());
      EXPECT_TRUE(dr.Timer(E::kIdTemporizador));
      // One firing draws the graph and stops the timer, so the preview is drawn once, not again on
      // every tick.
      EXPECT_FALSE(pag.TimerActive(E::kIdTemporizador));
      ASSERT_TRUE(pag.GraficaDibujada());
      const CGrafica& g = pag.Grafica();
      ASSERT_EQ(g.series.size(), 1u);
      EXPECT_EQ(g.series[0].etiqueta, c.serie);
      EXPECT_EQ(g.series[0].color, c.color);
      // Cold streams start at x 0; the hot one starts at 20000.
      EXPECT_EQ(g.puntos.front().x, c.serie == std::string("Entalpia") ? 20000 : 0);
      EXPECT_EQ(g.puntos.back(), c.ultimo);
      dr.Grab(Png(std::string("corrientes_entalpia_") + c.nombre));
      // Cancel, so the factory returns false.
      dr.Cancel();
    })) << c.nombre;
  }
}

TEST_F(Corrientes, UnaFuncionConEntalpiaInicialSeDesplazaYSeGuardaEnSeguida) {
  DlgCorrientes d;
  d.modelo = NoLineal();
  std::vector<std::string> tabla;
  CCorriente guardada;
  int modoTrasEditar = -2;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(1));
    CAjusteHDlg& pag = hoja.Entalpia();
    // Switches to computing the table from a formula. As a later test notes, each box that is left
    // recomputes the table.
    dr.Click(E::kIdModoFuncion);
    Tabulix& f = *pag.Get<Tabulix>(E::kIdFuncion);
    TypeTableBox(f.XIniText(), "300");
    TypeTableBox(f.XFinText(), "400");
    TypeTableBox(f.NumText(), "3");
    // At 300, 350 and 400 the formula gives 25, 125 and 225. The table must start at 0, so every
    // value moves down by 25, to 0, 100 and 200, and one information message says so.
    TypeTableBox(f.FuncionText(), "25+2*(X-300)");
    Celdix& t = *pag.Get<Celdix>(E::kIdTabla);
    for (int r = 1; r < t.Rows(); ++r)
      for (int c = 0; c < 2; ++c) tabla.push_back(t.TextMatrix(r, c).toStdString());
    // The page's model holds the formula's result before Aceptar: marked ajustada, H as a function
    // of T (m_formaHT 1), and the formula text.
    guardada = pag.Modelo().m_corrientes[0];
    dr.Grab(Png("corrientes_funcion"));
    // Typing into a cell: a table again.
    EditCell(t, 2, 1, "150");
    modoTrasEditar = pag.RadioIndex(E::kIdModoTabla);
    dr.Ok();
  }));
  EXPECT_EQ(tabla, (std::vector<std::string>{"300.", "0.", "350.", "100.", "400.", "200."}));
  EXPECT_EQ(Mensajes(), std::vector<std::string>{kMsgEntalpiaInicial});
  EXPECT_EQ(runner_.Log()[1].icon, MsgIcon::Information);
  EXPECT_EQ(guardada.m_ajustada, 1);
  EXPECT_EQ(guardada.m_formaHT, 1);
  EXPECT_EQ(guardada.GetAjuste(), "25+2*(X-300)");
  EXPECT_EQ(guardada.m_H, (std::vector<double>{0, 100, 200}));
  EXPECT_EQ(modoTrasEditar, 0);
  const CCorriente& s = d.modelo.m_corrientes[0];
  // Aceptar hands back the typed table: not ajustada, with H {0, 150, 200} and an m·cp of 2.0,
  // which equals the last enthalpy 200 over the 100 K span.
  EXPECT_EQ(s.m_ajustada, 0);
  EXPECT_EQ(s.m_H, (std::vector<double>{0, 150, 200}));
  EXPECT_DOUBLE_EQ(s.m_mcp, 2.0);
}

// One non-linear cold stream whose table was computed from H = 2*(X-293.15)
// over 293.15 ... 408.15 K in three points (H 0, 115, 230).
CDiagrama Ajustada() {
  CDiagrama d;
  // A cold stream from 293.15 to 408.15 K, marked as computed from a formula giving H in terms of
  // T.
  d.AddCorriente(293.15, 408.15, 2.0, 1, 0);
  CCorriente& s = d.m_corrientes[0];
  s.m_lineal = 0;
  s.m_ajustada = 1;
  s.m_formaHT = 1;
  s.SetAjuste("2*(X-293.15)");
  // The midpoint is 350.65 = (293.15 + 408.15) / 2.
  s.m_T = {293.15, 350.65, 408.15};
  s.m_H = {0, 115, 230};
  return d;
}

// The user clicks into one of the function table's boxes and replaces its
// text, the focus staying there.
void EscribirEnCaja(QLineEdit* caja, const std::string& texto) {
  // Focus comes by mouse, and the text is selected and replaced key by key. No focus-out happens,
  // so committing the text is left to whatever the user does next.
  caja->setFocus(Qt::MouseFocusReason);
  caja->selectAll();
  TypeKeys(caja, texto);
}

TEST_F(Corrientes, SeGuardaLaFuncionDeLaQueSalioLaTabla) {
  const struct {
    const char* nombre;
    std::function<void(Driver&, Tabulix&)> hacer;
    const char* ajuste;
    double hFinal;
  } casos[] = {
      // The range typed with a decimal comma, the new formula left by the
      // click on "Aceptar".
      {"rango con coma y Aceptar",
       [](Driver& dr, Tabulix& f) {
         TypeTableBox(f.XIniText(), "293,15");
         EscribirEnCaja(f.FuncionText(), "5*(X-293.15)");
         dr.Ok();
       },
       "5*(X-293.15)", 575},
      // The formula still being typed when a key changes the page.
      {"fórmula y Ctrl+Tab",
       [](Driver& dr, Tabulix& f) {
         EscribirEnCaja(f.FuncionText(), "5*(X-293.15)");
         dr.Key(Qt::Key_Tab, Qt::ControlModifier);
         // Ctrl+Tab moved from page 1 to page 2, committing on the way the formula still in its
         // box.
         EXPECT_EQ(static_cast<kit::PropertySheet&>(dr.Dialog()).ActiveIndex(), 2);
         dr.Ok();
       },
       "5*(X-293.15)", 575},
      // A formula that cannot be evaluated leaves the table as it was: the
      // stream keeps the formula of that table.
      {"fórmula que no se evalúa",
       [](Driver& dr, Tabulix& f) {
         TypeTableBox(f.FuncionText(), "5*(X-293.15");
         dr.Ok();
       },
       "2*(X-293.15)", 230},
  };
  // Each case starts from 2*(X-293.15). With 5*(X-293.15) the last point, 408.15 K, gives 5 × 115
  // = 575, against 230 when the table stays as it was.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Ajustada();
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Tabulix& f = *hoja.Entalpia().Get<Tabulix>(E::kIdFuncion);
      // The formula box opens holding the stream's stored formula.
      EXPECT_EQ(f.Ajuste().toStdString(), "2*(X-293.15)");
      c.hacer(dr, f);
    }));
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.GetAjuste(), c.ajuste);
    // In all three cases the stream stays computed from a formula, and its range still ends at
    // 408.15 K.
    EXPECT_EQ(s.m_ajustada, 1);
    ASSERT_EQ(s.m_H.size(), 3u);
    EXPECT_NEAR(s.m_H.back(), c.hFinal, 1e-9);
    EXPECT_NEAR(s.m_T.back(), 408.15, 1e-9);
  }
}

TEST_F(Corrientes, UnaFormulaQueNoSeEvaluaSeDiceUnaVezYCancelarSiempreCierra) {
  const struct {
    const char* nombre;
    int tabs;     // Tab pressed that often after typing (the first leaves the formula)
    bool escape;  // Escape instead of a click on "Cancelar"
    std::size_t mensajes;
  } casos[] = {
      {"Tab y Cancelar", 1, false, 1},
      {"Tab y Escape", 1, true, 1},
      {"Tab por las casillas y Cancelar", 3, false, 1},
      {"Cancelar desde la fórmula", 0, false, 0},
      {"Escape desde la fórmula", 0, true, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Ajustada();
    bool abierta = true;
    EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Tabulix& f = *hoja.Entalpia().Get<Tabulix>(E::kIdFuncion);
      // An unbalanced formula, left in the box with the focus.
      EscribirEnCaja(f.FuncionText(), "2*(X");
      // The first Tab leaves the box and reports the error once. Further Tabs through the other
      // boxes add no message.
      for (int i = 0; i < c.tabs; ++i) dr.Key(Qt::Key_Tab);
      // Cancel and Escape close the sheet whether or not the formula was reported, and closing
      // from inside the box reports nothing.
      c.escape ? dr.Escape() : dr.Cancel();
      abierta = dr.Dialog().IsOpen();
    }));
    EXPECT_FALSE(abierta);
    // Zero or one copy of kMsgErrorExpresion, as each case sets.
    EXPECT_EQ(Mensajes(), std::vector<std::string>(c.mensajes, kMsgErrorExpresion));
  }
}

// The user clicks a cell and types over its text, the editor staying open.
void TeclearEnCelda(Celdix& t, int fila, int col, const std::string& texto) {
  // The click opens the cell's editor. Its text is selected and typed over, and the editor is left
  // open, so the cell is not yet committed.
  ClickCell(t, fila, col);
  t.TextEditor()->selectAll();
  TypeKeys(t.TextEditor(), texto);
}

// A cell typed and not yet left is committed by every way of changing the
// page, as a field's focus-out is.
TEST_F(Corrientes, UnaCeldaEscritaSeGuardaAlCambiarDePagina) {
  const struct {
    const char* nombre;
    std::function<void(Driver&)> cambiar;
    int pagina;
  } casos[] = {
      {"Ctrl+Tab", [](Driver& dr) { dr.Key(Qt::Key_Tab, Qt::ControlModifier); }, 2},
      {"Ctrl+Mayús+Tab", [](Driver& dr) { dr.Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 0},
      {"Ctrl+Mayús+Tab sin Backtab", [](Driver& dr) { dr.Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); }, 0},
      {"Ctrl+AvPág", [](Driver& dr) { dr.Key(Qt::Key_PageDown, Qt::ControlModifier); }, 2},
      {"Ctrl+RePág", [](Driver& dr) { dr.Key(Qt::Key_PageUp, Qt::ControlModifier); }, 0},
      {"clic en la pestaña", [](Driver& dr) { dr.Page(3); }, 3},
  };
  // From page 1, Ctrl+Tab and Ctrl+AvPág go to page 2. Ctrl+RePág and Ctrl+Mayús+Tab go back to
  // page 0, whether the key arrives as Backtab or as Tab with Shift. A click on the tab goes
  // straight to page 3. In every case 360,5 is stored as 360.5, with no message.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    int pagina = -1;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      TeclearEnCelda(t, 2, 0, "360,5");
      c.cambiar(dr);
      pagina = hoja.ActiveIndex();
      dr.Ok();
    }));
    EXPECT_EQ(pagina, c.pagina);
    EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{300, 360.5, 400}));
    EXPECT_TRUE(Mensajes().empty());
  }
}

TEST_F(Corrientes, CancelarConUnaCeldaQueNoEsNumeroCierraSinMensaje) {
  DlgCorrientes d;
  d.modelo = NoLineal();
  bool abierta = true;
  EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    // A temperature that is not a number, left in the open editor.
    TeclearEnCelda(t, 2, 0, "abc");
    // Cancel drops it: the sheet closes, and "Introduzca un número." is never shown.
    dr.Cancel();
    abierta = dr.Dialog().IsOpen();
  }));
  EXPECT_FALSE(abierta);
  EXPECT_TRUE(Mensajes().empty());
}

// The page keys belong to the sheet: the focused list, combo or grid never
// takes them.
TEST_F(Corrientes, LasTeclasDePaginaSonDeLaHojaYNoDelControl) {
  const struct {
    const char* nombre;
    int desde;
    int foco;  // control of that page given the focus
    int tecla;
    Qt::KeyboardModifiers mods;
    int hasta;
  } casos[] = {
      {"correlación Ctrl+AvPág", 2, F::kIdCorrelacion, Qt::Key_PageDown, Qt::ControlModifier, 3},
      {"correlación Ctrl+RePág", 2, F::kIdCorrelacion, Qt::Key_PageUp, Qt::ControlModifier, 1},
      {"correlación Ctrl+Tab", 2, F::kIdCorrelacion, Qt::Key_Tab, Qt::ControlModifier, 3},
      {"tabla Ctrl+RePág", 1, E::kIdTabla, Qt::Key_PageUp, Qt::ControlModifier, 0},
      {"tabla Ctrl+AvPág", 1, E::kIdTabla, Qt::Key_PageDown, Qt::ControlModifier, 2},
      {"última vuelve a la primera", 3, C::kIdA, Qt::Key_PageDown, Qt::ControlModifier, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    // A chosen correlation, checked again after the run to show the key did not change it.
    d.modelo.m_corrientes[0].m_correlacion = 4;
    int pagina = -1;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(c.desde));
      if (c.foco == E::kIdTabla) {
        Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
        ClickCell(t, 2, 0);
        QTest::keyClick(t.TextEditor(), Qt::Key_Escape);  // no cell edited: the grid has the focus
      } else {
        // On the other pages the focus goes to the named control: the correlation combo or the
        // costs field A.
        dr.Focus(c.foco);
      }
      dr.Key(c.tecla, c.mods);
      pagina = hoja.ActiveIndex();
      dr.Ok();
    }));
    // From page 3, the last, Ctrl+AvPág wraps round to page 0.
    EXPECT_EQ(pagina, c.hasta);
    EXPECT_EQ(d.modelo.m_corrientes[0].m_correlacion, 4);
    // The grid kept its table: the key changed the page and edited nothing.
    EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{300, 350, 400}));
  }
}

TEST_F(Corrientes, UnaTemperaturaDeCeroKOMenosSeRechazaEnLaTabla) {
  const struct {
    int col;
    const char* texto;
    const char* mensaje;  // nullptr: taken
  } casos[] = {
      {0, "-5", "Introduzca una temperatura mayor que 0 K."},
      {0, "0", "Introduzca una temperatura mayor que 0 K."},
      {0, "0,0", "Introduzca una temperatura mayor que 0 K."},
      {0, "0,5", nullptr},
      {1, "-5", nullptr},  // an enthalpy may be negative (it is signed on leaving)
  };
  // 0 K and below, including 0 written with a comma, are refused with their own message. 0,5 is
  // above 0 and is taken. An enthalpy of −5 is taken in its column.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " en la columna " + std::to_string(c.col));
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    std::string despues;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      EditCell(t, 2, c.col, c.texto);
      despues = t.TextMatrix(2, c.col).toStdString();
      if (c.mensaje && std::string(c.texto) == "-5") dr.Grab(Png("corrientes_entalpia_cero_k"));
      dr.Ok();
    }));
    const CCorriente& s = d.modelo.m_corrientes[0];
    if (c.mensaje) {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
      // A refused cell goes back to "350.", and the stream keeps its table.
      EXPECT_EQ(despues, "350.");
      EXPECT_EQ(s.m_T, (std::vector<double>{300, 350, 400}));
    } else {
      // Taken values show their typed text with the comma turned into a point.
      EXPECT_EQ(despues, std::string(c.texto) == "0,5" ? "0.5" : "-5");
    }
  }
}

// ================================================================ properties

TEST_F(Corrientes, LaCorrelacionElegidaAbreSusCamposYMuestraSuFormula) {
  DlgCorrientes d;
  d.modelo = Lineales(1);
  // −1 means no correlation is chosen, so the combo has no selection and the formula box is empty.
  d.modelo.m_corrientes[0].m_correlacion = -1;
  int sinEleccion = -2;
  std::string formulaVacia, formula;
  std::vector<int> abiertos;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(2));
    CPropCorrDlg& pag = hoja.Propiedades();
    sinEleccion = pag.CurSel(F::kIdCorrelacion);
    formulaVacia = dr.Text(F::kIdFormula);
    // Choosing entry 3 shows its formula and opens only the property fields it uses.
    dr.Choose(F::kIdCorrelacion, 3);
    formula = dr.Text(F::kIdFormula);
    // Collects the indices of the editable fields, expected to be 0, 1 and 3 to 9, and no others.
    for (int k = 0; k < kNumPropiedadesFisicas; ++k)
      if (!pag.IsReadOnly(F::kIdPrimeraPropiedad + k)) abiertos.push_back(k);
    // Field 8 is stored as m_Hv, checked below.
    dr.Type(F::kIdPrimeraPropiedad + 8, "2.5e5");
    dr.Grab(Png("corrientes_propiedades"));
    dr.Ok();
  }));
  EXPECT_EQ(sinEleccion, -1);
  EXPECT_EQ(formulaVacia, "");
  EXPECT_EQ(formula, "h=0.00122*(kl^0.79*Cpl^0.45*pl^0.49)/(s^0.5*mul^0.29*Hv^0.24*pv^0.24)");
  EXPECT_EQ(abiertos, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(d.modelo.m_corrientes[0].m_correlacion, 3);
  EXPECT_EQ(d.modelo.m_corrientes[0].m_Hv, 2.5e5);
}

TEST_F(Corrientes, UnaCorrienteSinCorrelacionNoMuestraLaFormulaDeLaAnterior) {
  DlgCorrientes d;
  d.modelo = Lineales(2);
  d.modelo.m_corrientes[0].m_correlacion = 3;
  d.modelo.m_corrientes[1].m_correlacion = -1;
  std::string antes, despues;
  int seleccion = -2;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(2));
    // Stream 1 has correlation 3, so page 2 shows that formula.
    antes = dr.Text(F::kIdFormula);
    ASSERT_TRUE(dr.Page(0));
    // The step moves to stream 2, which has no correlation. The page must clear the formula and
    // the combo, not keep stream 1's.
    dr.Step(P::kIdGiro, 1);
    ASSERT_TRUE(dr.Page(2));
    despues = dr.Text(F::kIdFormula);
    seleccion = hoja.Propiedades().CurSel(F::kIdCorrelacion);
    dr.Ok();
  }));
  EXPECT_EQ(antes, Correlacion(3).formula);
  EXPECT_EQ(despues, "");
  EXPECT_EQ(seleccion, -1);
  EXPECT_EQ(d.modelo.m_corrientes[1].m_correlacion, -1);
  // Neither stream's correlation changes.
  EXPECT_EQ(d.modelo.m_corrientes[0].m_correlacion, 3);
}

TEST_F(Corrientes, SinCorrelacionSeGuardaSinCorrelacionYUnTextoQueNoEsNumeroRetieneLaPagina) {
  DlgCorrientes d;
  d.modelo = Lineales(1);
  d.modelo.m_corrientes[0].m_correlacion = -1;
  int activa = -1;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(2));
    // Field 2, stored as m_rho, gets a text that is not a number.
    dr.Type(F::kIdPrimeraPropiedad + 2, "mucha");
    // Leaving for page 3 is refused: Page returns false, page 2 stays active and one message is
    // shown.
    EXPECT_FALSE(dr.Page(3));
    activa = hoja.ActiveIndex();
    // The corrected value is taken and stored, and the correlation stays −1.
    dr.Type(F::kIdPrimeraPropiedad + 2, "950");
    dr.Ok();
  }));
  EXPECT_EQ(activa, 2);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número."});
  EXPECT_EQ(d.modelo.m_corrientes[0].m_correlacion, -1);
  EXPECT_EQ(d.modelo.m_corrientes[0].m_rho, 950);
}

TEST_F(Corrientes, PropiedadesYCostesDeUnaRamaVanATodaLaDivision) {
  DlgCorrientes d;
  d.modelo = ConDivision(true);
  // Index 2 lies inside the split, so the pages edit the whole split.
  d.corriente = 2;
  std::string aMostrada;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    ASSERT_TRUE(dr.Page(2));
    dr.Choose(F::kIdCorrelacion, 5);
    // Field 16 is stored as m_PP.
    dr.Type(F::kIdPrimeraPropiedad + 16, "0.02");
    ASSERT_TRUE(dr.Page(3));
    // The costs page opens on the default A of 4600.
    aMostrada = dr.Text(C::kIdA);
    dr.Type(C::kIdA, "5000");
    dr.Type(C::kIdCoeficiente, "0.75");
    dr.Ok();
  }));
  EXPECT_EQ(aMostrada, "4600");
  // The split's record and streams 1 to 4 (rama true) should get correlation 5, PP 0.02, A 5000
  // and coefficient 0.75. C0 and Cola keep the defaults 0.05, 4600 and 2.0, with a correlation
  // other than 5.
  auto comprobar = [](const CCorriente& s, bool rama, const std::string& cual) {
    EXPECT_EQ(s.m_correlacion == 5, rama) << cual;
    EXPECT_EQ(s.m_PP, rama ? 0.02 : 0.05) << cual;
    EXPECT_EQ(s.m_a, rama ? 5000 : 4600) << cual;
    EXPECT_EQ(s.m_h, rama ? 0.75 : 2.0) << cual;
  };
  comprobar(d.modelo.m_bifurcadas[0].corriente, true, "división");
  for (std::size_t i = 0; i < d.modelo.m_corrientes.size(); ++i)
    comprobar(d.modelo.m_corrientes[i], i >= 1 && i <= 4, std::to_string(i));
}

TEST_F(Corrientes, LasPaginasMuestranLaCorrienteQueEsActualAlVisitarlas) {
  DlgCorrientes d;
  d.modelo = Lineales(2);
  // Stream 2's own k and B, which differ from the defaults stream 1 keeps (0.6 and 920).
  d.modelo.m_corrientes[1].m_k = 0.15;
  d.modelo.m_corrientes[1].m_b = 1200;
  std::string k, b;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    // Moves to stream 2 before either page is first opened, so the pages must load stream 2's
    // values when visited.
    dr.Step(P::kIdGiro, 1);
    ASSERT_TRUE(dr.Page(2));
    k = dr.Text(F::kIdPrimeraPropiedad + 0);
    dr.Type(F::kIdPrimeraPropiedad + 0, "0.2");
    ASSERT_TRUE(dr.Page(3));
    b = dr.Text(C::kIdB);
    dr.Type(C::kIdB, "1300");
    dr.Ok();
  }));
  EXPECT_EQ(k, "0.15");
  EXPECT_EQ(b, "1200");
  EXPECT_EQ(d.modelo.m_corrientes[1].m_k, 0.2);
  EXPECT_EQ(d.modelo.m_corrientes[1].m_b, 1300);
  // Stream 1 is untouched.
  EXPECT_EQ(d.modelo.m_corrientes[0].m_k, 0.6);
  EXPECT_EQ(d.modelo.m_corrientes[0].m_b, 920);
}

// ================================================================ costs

TEST_F(Corrientes, UnaCorrienteNuevaMuestraLosCostesYElCoeficientePorDefecto) {
  DlgCorrientes d;
  std::vector<std::string> textos;
  bool estimar = false;
  EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(3));
    // A new stream's defaults: A 4600, B 920, C 0.7 and coefficient 2.
    for (int id : {C::kIdA, C::kIdB, C::kIdC, C::kIdCoeficiente}) textos.push_back(dr.Text(id));
    // The dialogs' registration installed the wizard.
    estimar = hoja.Costes().IsEnabled(C::kIdEstimar);
    dr.Grab(Png("corrientes_costes"));
    dr.Cancel();
  }));
  EXPECT_EQ(textos, (std::vector<std::string>{"4600", "920", "0.7", "2"}));
  EXPECT_TRUE(estimar);
  // Without the wizard's code the button cannot be used.
  SetEstimarCoeficiente(nullptr);
  // The same d, still without streams after the Cancel above.
  EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(3));
    estimar = hoja.Costes().IsEnabled(C::kIdEstimar);
    dr.Cancel();
  }));
  EXPECT_FALSE(estimar);
}

TEST_F(Corrientes, UnCoeficienteQueNoEsPositivoSeRechaza) {
  const struct {
    const char* texto;
    bool enter;  // Enter instead of a click on "Aceptar"
  } casos[] = {{"0", false}, {"-1.5", false}, {"x", false}, {"0", true}};
  // Zero and a negative value get the coefficient message, and "x" the number message. The Enter
  // case shows that Enter is refused just as Aceptar is.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Lineales(2);
    d.corriente = 1;
    std::string queda;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
      ASSERT_TRUE(dr.Page(3));
      // A valid 1,5 first, so the field has already been left once holding a good value.
      dr.Type(C::kIdCoeficiente, "1,5");
      dr.Focus(C::kIdA);  // nothing said on leaving the field
      dr.Type(C::kIdCoeficiente, c.texto);
      // Refused where the page is left: the text typed stays to be mended.
      c.enter ? dr.Enter() : dr.Ok();
      // Read after the refusal: the rejected text is still in the field.
      queda = dr.Text(C::kIdCoeficiente);
      if (std::string(c.texto) == "0" && !c.enter) dr.Grab(Png("corrientes_coeficiente_rechazado"));
      // Putting 1,5 back lets the second Aceptar close the sheet, so every case stores 1.5 on
      // stream 2, while stream 1 keeps 2.0.
      dr.Type(C::kIdCoeficiente, "1,5");
      dr.Ok();
    }));
    EXPECT_EQ(Mensajes(), std::vector<std::string>{std::string(c.texto) == "x"
                                                       ? "Introduzca un número."
                                                       : "Introduzca un coeficiente mayor que 0."});
    EXPECT_EQ(queda, c.texto);
    EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[1].m_h, 1.5);
    EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[0].m_h, 2.0);
  }
}

TEST_F(Corrientes, CancelarYEscapeCierranLaHojaConUnCoeficienteRechazable) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Lineales(1);
    EXPECT_FALSE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
      ASSERT_TRUE(dr.Page(3));
      // Aceptar would refuse 0, but Cancel and Escape close without checking it.
      dr.Type(C::kIdCoeficiente, "0");
      escape ? dr.Escape() : dr.Cancel();
      EXPECT_FALSE(dr.Dialog().IsOpen());
    }));
    EXPECT_TRUE(Mensajes().empty());
  }
}

TEST_F(Corrientes, LaEstimacionDelCoeficienteSeAplicaALasElegidasYQuedaEnElCampo) {
  const struct {
    const char* nombre;
    bool fin;
    std::vector<std::uint32_t> elegidas;
    bool cambiaActual;  // the current stream (index 1) gets the estimate
    bool cambiaOtra;    // stream 0 gets it
  } casos[] = {
      {"la actual", true, {1}, true, false},
      {"otra", true, {0}, false, true},
      {"las dos", true, {1, 0}, true, true},
      {"cancelar", false, {1}, false, false},
      {"ninguna", true, {}, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ResultadoEstimacion r;
    // The wizard's result: correlation 1, each property at its default except field 6, set to 0.5
    // and stored as m_u, and the streams chosen to receive it.
    r.correlacion = 1;
    for (int k = 0; k < kNumPropiedadesFisicas; ++k) r.valores[k] = Propiedad(k).defecto;
    r.valores[6] = 0.5;
    r.elegidas = c.elegidas;
    // The expected coefficient: a fresh stream with correlation 1 and u 0.5, its other properties
    // left as a new CCorriente has them, estimated the same way.
    CCorriente esperada;
    esperada.m_correlacion = 1;
    esperada.m_u = 0.5;
    esperada.EstimarH();
    std::int32_t pasada = -1;
    std::int32_t corrientesPasadas = -1;
    // Stands in for the wizard. It records the stream index and diagram size it is given, hands
    // back r, and returns true for Finish or false for Cancel. Each iteration installs its own
    // before running the sheet.
    SetEstimarCoeficiente([&](QWidget*, const CDiagrama& m, std::int32_t i, ResultadoEstimacion& res) {
      pasada = i;
      corrientesPasadas = m.GetNumCorrientes();
      res = r;
      return c.fin;
    });
    DlgCorrientes d;
    d.modelo = Lineales(2);
    d.corriente = 1;
    std::string campo;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(3));
      ASSERT_TRUE(hoja.Costes().IsEnabled(C::kIdEstimar));
      // Typed before Estimar, so the current stream keeps 1.5 when the estimate does not reach it.
      dr.Type(C::kIdCoeficiente, "1.5");
      dr.Click(C::kIdEstimar);
      campo = dr.Text(C::kIdCoeficiente);
      dr.Ok();
    }));
    // The wizard is given index 1 and the two-stream diagram in every case, the cancelled and
    // empty choices included.
    EXPECT_EQ(pasada, 1);
    EXPECT_EQ(corrientesPasadas, 2);
    const CCorriente& actual = d.modelo.m_corrientes[1];
    const CCorriente& otra = d.modelo.m_corrientes[0];
    // When the current stream is chosen, the field shows the estimate as NumTexto writes it;
    // otherwise it still shows 1.5.
    EXPECT_EQ(campo, c.cambiaActual ? NumTexto(esperada.m_h) : "1.5");
    EXPECT_NEAR(actual.m_h, c.cambiaActual ? esperada.m_h : 1.5, 1e-5 * esperada.m_h);
    EXPECT_EQ(actual.m_correlacion == 1, c.cambiaActual);
    // Stream 0 takes both the estimated coefficient and u = 0.5, or keeps 2.0 for both.
    EXPECT_EQ(otra.m_h, c.cambiaOtra ? esperada.m_h : 2.0);
    EXPECT_EQ(otra.m_u, c.cambiaOtra ? 0.5 : 2.0);
  }
}

// A pipe diameter of 0 typed on the properties page, then estimated with a
// situation whose coefficient divides by it though its formula does not
// show it: the wizard opens that field and names it when it refuses, and
// "< Atrás" still goes back.
TEST_F(Corrientes, UnDiametroDeTuberiaCeroSeAbreYSeNombraEnElAsistente) {
  for (int situacion : {6, 8}) {
    SCOPED_TRACE(situacion);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Lineales(1);
    bool abierto = false;
    int foco = -1;
    std::vector<std::string> titulos;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
      ASSERT_TRUE(dr.Page(2));
      // Correlation 0, then a pipe diameter of 0 typed on the properties page.
      dr.Choose(F::kIdCorrelacion, 0);
      dr.Type(F::kIdPrimeraPropiedad + kPropDiametroTuberia, "0");
      ASSERT_TRUE(dr.Page(3));
      // A second script, for the wizard that Estimar opens from inside the sheet.
      runner_.ScriptDialog([&](Driver& w) {
        auto& a = dynamic_cast<CEstimaHSheet&>(w.Dialog());
        w.Choose(CHEst1::kIdSituacion, situacion);
        w.Next();
        // Step 2 of the chosen situation has the diameter field open for typing.
        abierto = !a.m_paso2.IsReadOnly(CH2Est::IdValor(kPropDiametroTuberia));
        w.Next();  // refused: the diameter is 0
        titulos.push_back(a.windowTitle().toStdString());
        // After the refused Next the wizard stays on step 2, with the focus on the diameter field.
        foco = a.m_paso2.FocusedId();
        if (situacion == 6) w.Grab(Png("asistente_diametro_cero"));
        // Back still reaches step 1 although step 2 holds a refused value.
        w.Back();
        titulos.push_back(a.windowTitle().toStdString());
        w.Next();
        // A valid diameter, with a decimal comma, lets Next reach step 3.
        w.Type(CH2Est::IdValor(kPropDiametroTuberia), "0,05");
        w.Next();
        titulos.push_back(a.windowTitle().toStdString());
        w.Finish();
      });
      dr.Click(C::kIdEstimar);
      dr.Ok();
    }));
    EXPECT_TRUE(abierto);
    EXPECT_EQ(foco, CH2Est::IdValor(kPropDiametroTuberia));
    EXPECT_EQ(titulos, (std::vector<std::string>{"Coeficientes de Transmisión de Calor: Paso 2 de 3",
                                                  "Coeficientes de Transmisión de Calor: Paso 1 de 3",
                                                  "Coeficientes de Transmisión de Calor: Paso 3 de 3"}));
    EXPECT_EQ(Mensajes(),
              std::vector<std::string>{"Introduzca en \"Diámetro de la tubería\" un número mayor que 0."});
    CCorriente esperada;
    esperada.m_correlacion = situacion;
    esperada.m_D = 0.05;
    esperada.EstimarH();
    // The expected coefficient must be positive and finite, or the comparison below would prove
    // nothing.
    ASSERT_TRUE(std::isfinite(esperada.m_h) && esperada.m_h > 0);
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.m_correlacion, situacion);
    // The stream stores the situation, the corrected diameter and the coefficient estimated with
    // it.
    EXPECT_EQ(s.m_D, 0.05);
    EXPECT_NEAR(s.m_h, esperada.m_h, 1e-5 * esperada.m_h);
  }
}

TEST_F(Corrientes, LosCamposNumericosSiguenLaReglaDelNumero) {
  // 300 -> 400 K typed, then the m·cp or a temperature as the case says.
  struct Caso {
    const char* nombre;
    int campo;
    const char* texto;
    const char* mensaje;  // nullptr: taken
  };
  // Traced: "1,5" gives m·cp 1.5 and a heat of 1.5 × (400 − 300) = 150. "1e400" is past the
  // largest double and is refused as not a number. "1e308" is a double, but times the 100 K span
  // it overflows to infinity and gets its own message. "4x0" is refused whole, not read as 4.
  const Caso casos[] = {
      {"coma decimal", P::kIdMcp, "1,5", nullptr},
      {"vacío", P::kIdTEntrada, "", "Introduzca un número."},
      {"letras", P::kIdTSalida, "abc", "Introduzca un número."},
      {"prefijo", P::kIdTEntrada, "4x0", "Introduzca un número."},
      {"cero kelvin", P::kIdTSalida, "0", "Introduzca una temperatura mayor que 0 K."},
      {"fuera de double", P::kIdMcp, "1e400", "Introduzca un número."},
      {"calor infinito", P::kIdMcp, "1e308", "Con este valor el calor de la corriente no es un número finito."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Lineales(1);
    d.modelo.m_corrientes[0].SetT2(400.0);
    d.modelo.m_corrientes[0].CalcularHFinal();  // 300 -> 400 K, m·cp 1: cold
    int tipo = -2;
    bool abierta = false;
    std::string h;
    EXPECT_EQ(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      // The m·cp radio, so the m·cp field can be typed in.
      dr.Click(P::kIdRadioMcp);
      dr.Type(c.campo, c.texto);
      dr.Focus(P::kIdNombre);  // leaving a temperature decides nothing from no number
      tipo = hoja.Principal().RadioIndex(P::kIdCaliente);
      // Accepted values close the sheet. A refused one keeps it open with its message, and Cancel
      // then closes it.
      dr.Ok();
      abierta = dr.Dialog().IsOpen();
      if (abierta) {
        if (c.campo == P::kIdTEntrada && std::string(c.texto).empty()) dr.Grab(Png("corrientes_temperatura_rechazada"));
        dr.Cancel();
      }
    }), c.mensaje == nullptr);
    // A refused temperature never turns the stream hot.
    EXPECT_EQ(tipo, 1);  // still cold
    if (c.mensaje) {
      EXPECT_TRUE(abierta);
      EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
      // When refused, the stored m·cp stays 1.0.
      EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[0].m_mcp, 1.0);
    } else {
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[0].m_mcp, 1.5);
      EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[0].GetH(kTSentinel, 1), 150.0);
    }
  }
}

TEST_F(Corrientes, UnaFlechaConUnCampoRechazadoPitaSinMensajeYNoSeMueve) {
  DlgCorrientes d;
  d.modelo = Lineales(3);
  std::string numero;
  std::size_t mensajes = 9;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    // A temperature that is not a number, then an arrow: the sheet stays on number 1 and shows no
    // message.
    dr.Type(P::kIdTEntrada, "abc");
    dr.Step(P::kIdGiro, 1);
    numero = dr.Text(P::kIdNumero);
    mensajes = Mensajes().size();
    // Once corrected with a comma, the same arrow moves to 2, and stream 1 stores 290.5.
    dr.Type(P::kIdTEntrada, "290,5");
    dr.Step(P::kIdGiro, 1);
    EXPECT_EQ(dr.Text(P::kIdNumero), "2");
    dr.Ok();
  }));
  EXPECT_EQ(numero, "1");
  EXPECT_EQ(mensajes, 0u);
  EXPECT_DOUBLE_EQ(d.modelo.m_corrientes[0].GetT1(), 290.5);
}

TEST_F(Corrientes, AceptarConSoloLasTemperaturasGuardaCalorCeroSinSigno) {
  DlgCorrientes d;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet&) {
    // On a new sheet only the temperatures are typed; m·cp and heat stay 0.
    dr.Type(P::kIdTEntrada, "300");
    dr.Type(P::kIdTSalida, "301");
    dr.Ok();
  }));
  ASSERT_EQ(d.modelo.GetNumCorrientes(), 1);
  const CCorriente& s = d.modelo.m_corrientes[0];
  EXPECT_EQ(s.m_T, (std::vector<double>{300, 301}));
  // A zero heat must be stored as +0, never −0, which signbit would catch.
  for (double h : s.m_H) EXPECT_FALSE(std::signbit(h));
  EXPECT_TRUE(Mensajes().empty());
}

// ================================================================ temperatures above 0 K

const char* const kMsgCeroK = "Introduzca una temperatura mayor que 0 K.";

// A stream the sheet adds and the user leaves as it was is not handed back;
// any other stream whose temperatures are 0 K or below is refused at the
// field that shows one, typed or not, and the sheet stays open.
TEST_F(Corrientes, UnaCorrienteNuevaSinTocarNoSeDevuelveYUnaDeCeroKSeRechaza) {
  CDiagrama conCero;
  // A stream already in the diagram with an inlet of 0 K. The sheet must refuse it although
  // nothing is typed.
  conCero.AddCorriente(0.0, 300.0, 1.0, 1, 0);
  const struct {
    const char* nombre;
    CDiagrama modelo;
    std::function<void(Driver&, CCorrientesSheet&)> hacer;
    int rechazo;  // field refused; kNoId: the sheet closes
    int corrientes;
  } casos[] = {
      {"nueva hoja, Aceptar", CDiagrama(), [](Driver&, CCorrientesSheet&) {}, kit::kNoId, 0},
      {"Añadir tras la última", Lineales(1), [](Driver& dr, CCorrientesSheet&) { dr.Click(P::kIdAnadir); },
       kit::kNoId, 1},
      {"Añadir dos veces", Lineales(1),
       [](Driver& dr, CCorrientesSheet&) {
         dr.Click(P::kIdAnadir);
         dr.Click(P::kIdAnadir);
       },
       kit::kNoId, 1},
      {"Añadir y volver a la primera", Lineales(1),
       [](Driver& dr, CCorrientesSheet&) {
         dr.Click(P::kIdAnadir);
         dr.Step(P::kIdGiro, -1);
       },
       kit::kNoId, 1},
      {"solo el nombre", CDiagrama(), [](Driver& dr, CCorrientesSheet&) { dr.Type(P::kIdNombre, "Agua"); },
       P::kIdTEntrada, -1},
      {"salida 0 escrita", CDiagrama(),
       [](Driver& dr, CCorrientesSheet&) {
         dr.Type(P::kIdTEntrada, "300");
         dr.Type(P::kIdTSalida, "0");
       },
       P::kIdTSalida, -1},
      {"no lineal sin tabla", CDiagrama(), [](Driver& dr, CCorrientesSheet&) { dr.Click(P::kIdNoLineal); },
       P::kIdTEntrada, -1},
      {"solo el coeficiente, en otra página", CDiagrama(),
       [](Driver& dr, CCorrientesSheet&) {
         ASSERT_TRUE(dr.Page(3));
         dr.Type(C::kIdCoeficiente, "3");
       },
       P::kIdTEntrada, -1},
      {"una corriente guardada a 0 K", conCero, [](Driver&, CCorrientesSheet&) {}, P::kIdTEntrada, -1},
  };
  // kNoId cases close on Aceptar with no message and hand back only S1, untouched (300 -> 310 K),
  // or no stream at all. Each added stream is dropped because it was left as added, also after
  // going back to the first. The other cases are refused at the named field: a new 0 -> 1 K stream
  // at its inlet, "salida 0 escrita" at its outlet. The sheet returns to page 0 even from the
  // costs page.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = c.modelo;
    bool abierta = false;
    int pagina = -1, foco = kit::kNoId;
    const bool ok = Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      c.hacer(dr, hoja);
      dr.Ok();
      abierta = dr.Dialog().IsOpen();
      pagina = hoja.ActiveIndex();
      // The control of the main page that holds the focus after Aceptar.
      foco = hoja.Principal().FocusedId();
      // Compared as std::string because c.nombre is a char pointer.
      if (abierta && c.nombre == std::string("solo el coeficiente, en otra página"))
        dr.Grab(Png("corrientes_cero_k"));
      if (abierta) dr.Cancel();
    });
    if (c.rechazo == kit::kNoId) {
      EXPECT_TRUE(ok);
      EXPECT_FALSE(abierta);
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_EQ(d.modelo.GetNumCorrientes(), c.corrientes);
      for (const CCorriente& s : d.modelo.m_corrientes) EXPECT_EQ(s.m_T, (std::vector<double>{300, 310}));
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(abierta);
      EXPECT_EQ(Mensajes(), std::vector<std::string>{kMsgCeroK});
      EXPECT_EQ(pagina, 0);
      EXPECT_EQ(foco, c.rechazo);
    }
  }
}

// A table computed from a formula that gives a temperature at 0 K or below
// is refused as a typed one: the grid keeps its table, the stream the
// formula of that table.
TEST_F(Corrientes, UnaTablaCalculadaConCeroKOMenosSeRechazaYQuedaLaAnterior) {
  for (const bool hDeT : {true, false}) {
    SCOPED_TRACE(hDeT ? "H = f(T)" : "T = f(H)");
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Ajustada();
    if (!hDeT) {
      // The same table as T = f(H): T = 293.15 + H / 2.
      CCorriente& s = d.modelo.m_corrientes[0];
      s.m_formaHT = 0;
      s.SetAjuste("293.15+X/2");
    }
    std::vector<std::string> tabla;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Tabulix& f = *hoja.Entalpia().Get<Tabulix>(E::kIdFuncion);
      // For H = f(T), X is the temperature, so a start of −10 K is refused as soon as its box is
      // left.
      TypeTableBox(f.XIniText(), "-10");
      TypeTableBox(f.XFinText(), "100");
      // For T = f(H), X is the enthalpy: at X = −10 the formula X*2 gives T = −20 K.
      TypeTableBox(f.FuncionText(), "X*2");
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      // The temperature column as the grid shows it after all the boxes.
      for (int r = 1; r < t.Rows(); ++r) tabla.push_back(t.TextMatrix(r, 0).toStdString());
      if (hDeT) dr.Grab(Png("corrientes_funcion_cero_k"));
      dr.Ok();
    }));
    // Each box left computes: the start of -10 is refused at once for
    // H = f(T); for T = f(H) only the formula gives temperatures below 0 K.
    const std::vector<std::string> m = Mensajes();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), kMsgCeroK);
    if (hDeT) {
      EXPECT_EQ(m, std::vector<std::string>(m.size(), kMsgCeroK));
      EXPECT_EQ(tabla, (std::vector<std::string>{"293.15", "350.65", "408.15"}));
    }
    // Every temperature the grid shows is above 0 K, whichever form was used.
    for (const std::string& t : tabla) EXPECT_GT(ValorCelda(t), 0.0) << t;
    const CCorriente& s = d.modelo.m_corrientes[0];
    // The refused formula is never stored, and the stream stays computed from a formula.
    EXPECT_NE(s.GetAjuste(), "X*2");
    EXPECT_EQ(s.m_ajustada, 1);
    for (double t : s.m_T) EXPECT_GT(t, 0.0);
    if (hDeT) {
      EXPECT_EQ(s.m_T, (std::vector<double>{293.15, 350.65, 408.15}));
    }
  }
}

// A table the page stores is not left with a temperature of 0 K or below,
// typed or not: the new stream's first row is refused until typed.
TEST_F(Corrientes, UnaTablaConUnaFilaDeCeroKNoSeDejaAunqueNoSeEscribiera) {
  DlgCorrientes d;
  bool abierta = false, editor = false;
  int pagina = -1;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    // A new stream made non-linear starts from the table 0 K and 1 K.
    dr.Click(P::kIdNoLineal);
    ASSERT_TRUE(dr.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    EditCell(t, 2, 0, "400");
    EditCell(t, 2, 1, "100");
    // Refused: row 1 still holds 0 K, although the user never typed it.
    dr.Ok();
    abierta = dr.Dialog().IsOpen();
    pagina = hoja.ActiveIndex();
    // On page 1, the editor is open on that row's temperature, row 1, column 0.
    editor = t.EditorOpen() && t.Grid()->Row() == 1 && t.Grid()->Col() == 0;
    // Typed into the open editor; the next Aceptar commits it and closes the sheet.
    TypeKeys(t.TextEditor(), "300");
    dr.Ok();
  }));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(pagina, 1);
  EXPECT_TRUE(editor);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{kMsgCeroK});
  ASSERT_EQ(d.modelo.GetNumCorrientes(), 1);
  // Stored non-linear, from 300 to 400 K.
  EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{300, 400}));
  EXPECT_EQ(d.modelo.m_corrientes[0].m_lineal, 0);
}

// ================================================================ splits, pastes, refusals

// A split keeps no table of its own: "Corriente No Lineal" is refused on a
// branch as "Latente" is, and its table stays read-only.
TEST_F(Corrientes, UnaRamaNoPuedeSerNoLinealYSuTablaEsDeSoloLectura) {
  DlgCorrientes d;
  d.modelo = ConDivision(false);
  const CDiagrama antes = d.modelo;
  int lineal = -2;
  bool soloLectura = false, tecleable = true;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    // From C0 one step shows the split, number 2.
    dr.Step(P::kIdGiro, 1);
    ASSERT_EQ(dr.Text(P::kIdNumero), "2");
    // Refused: the linear radio stays checked (index 0), and the inlet temperature can still be
    // typed.
    dr.Click(P::kIdNoLineal);
    lineal = hoja.Principal().RadioIndex(P::kIdLineal);
    tecleable = !hoja.Principal().Get<QLineEdit>(P::kIdTEntrada)->isReadOnly();
    ASSERT_TRUE(dr.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    // Its table is read-only, with Añadir and Pegar disabled.
    soloLectura = t.ReadOnlyTable() && !t.AddButton()->isEnabled() && !t.PegarButton()->isEnabled();
    dr.Ok();
  }));
  EXPECT_EQ(lineal, 0);
  EXPECT_TRUE(tecleable);
  EXPECT_TRUE(soloLectura);
  for (int i = 0; i < antes.GetNumCorrientes(); ++i)
    EsperarMismaCorriente(d.modelo.m_corrientes[static_cast<std::size_t>(i)],
                          antes.m_corrientes[static_cast<std::size_t>(i)], "corriente " + std::to_string(i + 1));
}

// A paste is typing: the page goes to table mode, the preview is drawn
// again and the table is stored as a table; a pasted cell the column
// refuses is told as a typed one, the others standing pasted.
TEST_F(Corrientes, PegarEsEscribirYUnaCeldaPegadaRechazadaSeDice) {
  const struct {
    const char* nombre;
    const char* texto;
    std::vector<double> t, h;
    std::vector<std::string> mensajes;
  } casos[] = {
      {"filas buenas con coma", "293,15\t0\n350\t80\n410\t240,5\n", {293.15, 350, 410}, {0, 80, 240.5}, {}},
      {"una temperatura de -5 K", "293,15\t0\n-5\t80\n410\t240,5\n", {293.15, 350.65, 410},
       {0, 80, 240.5}, {kMsgCeroK}},
      {"una entalpía que no es número", "293,15\t0\n350\t8x\n", {293.15, 350, 408.15}, {0, 115, 230},
       {"Introduzca un número."}},
  };
  // Starting from Ajustada's rows (293.15, 0), (350.65, 115) and (408.15, 230): good rows replace
  // them all. The −5 K row keeps its old 350.65, while its enthalpy of 80 and the third row are
  // pasted. With "8x", the row keeps 115 and takes the 350 beside it, and the third row, not in
  // the paste, keeps 408.15 and 230.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = Ajustada();
    int modo = -2;
    Point ultimo{};
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      CAjusteHDlg& pag = hoja.Entalpia();
      // The preview is drawn before the paste, so the point read after it comes from a new
      // drawing.
      ASSERT_TRUE(dr.Timer(E::kIdTemporizador));
      // A computed table opens in formula mode (index 1); after the paste the page is in table
      // mode (0).
      ASSERT_EQ(pag.RadioIndex(E::kIdModoTabla), 1);
      Pegar(*pag.Get<Celdix>(E::kIdTabla), QString::fromUtf8(c.texto));
      modo = pag.RadioIndex(E::kIdModoTabla);
      ultimo = pag.Grafica().puntos.back();
      dr.Ok();
    }));
    EXPECT_EQ(modo, 0);
    // The last point drawn is the stored table's last row, passed through ValorGrafica with the
    // same second argument, 2.
    EXPECT_EQ(ultimo, (Point{ValorGrafica(c.h.back(), 2), ValorGrafica(c.t.back(), 2)}));
    EXPECT_EQ(Mensajes(), c.mensajes);
    const CCorriente& s = d.modelo.m_corrientes[0];
    EXPECT_EQ(s.m_ajustada, 0);
    EXPECT_EQ(s.m_T, c.t);
    EXPECT_EQ(s.m_H, c.h);
  }
}

// A refused cell keeps the page and the typed text, as a refused field
// does, whichever way the user leaves: a page key, a tab, Aceptar.
TEST_F(Corrientes, UnaCeldaRechazadaRetieneLaPaginaYLoEscrito) {
  const struct {
    const char* nombre;
    std::function<void(Driver&)> salir;
  } casos[] = {
      {"Ctrl+Tab", [](Driver& dr) { dr.Key(Qt::Key_Tab, Qt::ControlModifier); }},
      {"Ctrl+RePág", [](Driver& dr) { dr.Key(Qt::Key_PageUp, Qt::ControlModifier); }},
      {"Ctrl+AvPág", [](Driver& dr) { dr.Key(Qt::Key_PageDown, Qt::ControlModifier); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    DlgCorrientes d;
    d.modelo = NoLineal();
    int pagina = -1;
    bool abierta = false, editor = false;
    std::string escrito, celda;
    EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      ASSERT_TRUE(dr.Page(1));
      Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
      // −5 K, not committed, in the open editor of row 2's temperature.
      TeclearEnCelda(t, 2, 0, "-5");
      // Each page key is refused, as a refused field would be.
      c.salir(dr);
      pagina = hoja.ActiveIndex();
      abierta = dr.Dialog().IsOpen();
      // The editor is still open and focused, holding "−5", and the cell behind it still shows the
      // old "350.".
      editor = t.EditorOpen() && QApplication::focusWidget() == t.TextEditor();
      escrito = t.TextEditor()->text().toStdString();
      celda = t.TextMatrix(2, 0).toStdString();
      if (c.nombre == std::string("Ctrl+Tab")) dr.Grab(Png("corrientes_celda_rechazada"));
      // Put right, the same way goes on.
      t.TextEditor()->selectAll();
      // Corrected to 360, the same key now changes the page, and Aceptar then closes the sheet.
      TypeKeys(t.TextEditor(), "360");
      c.salir(dr);
      if (dr.Dialog().IsOpen()) dr.Ok();
    }));
    EXPECT_EQ(pagina, 1);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(editor);
    EXPECT_EQ(escrito, "-5");
    EXPECT_EQ(celda, "350.");
    EXPECT_EQ(Mensajes(), std::vector<std::string>{kMsgCeroK});
    EXPECT_EQ(d.modelo.m_corrientes[0].m_T, (std::vector<double>{300, 360, 400}));
  }
}

// The message about the first enthalpy, shown while the formula's box is
// left by a press on "Aceptar", does not take the click: once it is read,
// the sheet closes with the new table.
TEST_F(Corrientes, ElAvisoDeLaEntalpiaInicialNoSeComeElClicEnAceptar) {
  DlgCorrientes d;
  d.modelo = Ajustada();
  std::vector<std::string> vistas;
  bool abierta = true;
  EXPECT_TRUE(Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
    ASSERT_TRUE(dr.Page(1));
    Tabulix& f = *hoja.Entalpia().Get<Tabulix>(E::kIdFuncion);
    // 25+5*(X-293.15) gives 25, 312.5 and 600 at 293.15, 350.65 and 408.15. Moved to start at 0,
    // the table becomes 0, 287.5 and 575.
    EscribirEnCaja(f.FuncionText(), "25+5*(X-293.15)");
    // From here on, messages go through cajas, a QtMessageRunner, for the rest of this script.
    QtMessageRunner cajas;
    ScopedMessageRunner usarCajas(cajas);
    // Clicks Aceptar and collects the texts of the boxes that appear. The only one must be the
    // first-enthalpy message, and the click must still close the sheet once it is read.
    vistas = ClicConPregunta(dr.W(kit::kIdOk), "Aceptar");
    abierta = dr.Dialog().IsOpen();
    if (abierta) dr.Cancel();
  }));
  EXPECT_EQ(vistas, std::vector<std::string>{Seguido(kMsgEntalpiaInicial)});
  EXPECT_FALSE(abierta);
  const CCorriente& s = d.modelo.m_corrientes[0];
  EXPECT_EQ(s.GetAjuste(), "25+5*(X-293.15)");
  EXPECT_EQ(s.m_H, (std::vector<double>{0, 287.5, 575}));
}

// Whatever the user enters in the enthalpy table, typed, pasted or computed
// from a formula, no stream handed back holds a temperature of 0 K or below.
TEST_F(Corrientes, NingunPuntoDevueltoTieneCeroKOMenos) {
  const unsigned semilla = 20261212;
  // A fixed seed, so every run replays the same inputs; the seed is also written into the trace.
  std::mt19937 azar(semilla);
  const auto plano = [&](double lo, double hi) {
    // A random number in the range, written as NumTexto writes it.
    return NumTexto(std::uniform_real_distribution<double>(lo, hi)(azar));
  };
  const auto numero = [&](double lo, double hi) {
    std::string t = plano(lo, hi);
    // Half of them with the decimal comma.
    if (azar() % 2) std::replace(t.begin(), t.end(), '.', ',');
    return t;
  };
  // Rounds 2 and 5 start from a new stream. The others alternate NoLineal (rounds 0 and 4) and
  // Ajustada (rounds 1 and 3).
  for (int vuelta = 0; vuelta < 6; ++vuelta) {
    SCOPED_TRACE("semilla " + std::to_string(semilla) + ", vuelta " + std::to_string(vuelta));
    runner_.Clear();
    DlgCorrientes d;
    // A new stream made non-linear starts from a table at 0 K and 1 K; the
    // others from good tables, which stay good whatever is entered.
    const bool nueva = vuelta % 3 == 2;
    if (!nueva) d.modelo = (vuelta % 2) ? Ajustada() : NoLineal();
    const bool ok = Correr(d, [&](Driver& dr, CCorrientesSheet& hoja) {
      if (nueva) dr.Click(P::kIdNoLineal);
      ASSERT_TRUE(dr.Page(1));
      CAjusteHDlg& pag = hoja.Entalpia();
      Celdix& t = *pag.Get<Celdix>(E::kIdTabla);
      Tabulix& f = *pag.Get<Tabulix>(E::kIdFuncion);
      for (int paso = 0; paso < 3; ++paso) {
        // Three random actions per round: type a temperature into a random data row, paste two to
        // four random rows, or compute the table from a random linear formula, in either
        // direction, with 2 to 6 points.
        switch (azar() % 3) {
          case 0:
            // The row index runs from 1 to Rows() − 1, the data rows.
            EditCell(t, 1 + static_cast<int>(azar() % static_cast<unsigned>(t.Rows() - 1)), 0,
                     numero(-50, 500));
            break;
          case 1: {
            std::string texto;
            for (int r = 0; r < 2 + static_cast<int>(azar() % 3); ++r)
              texto += numero(-50, 500) + "\t" + numero(0, 300) + "\n";
            Pegar(t, QString::fromStdString(texto));
            break;
          }
          default:
            dr.Click(E::kIdModoFuncion);
            if (azar() % 2) dr.Click(E::kIdTdeH);
            else dr.Click(E::kIdHdeT);
            TypeTableBox(f.XIniText(), numero(-100, 400));
            TypeTableBox(f.XFinText(), numero(-100, 600));
            TypeTableBox(f.NumText(), std::to_string(2 + azar() % 5));
            TypeTableBox(f.FuncionText(), plano(-3, 3) + "*X+" + plano(-200, 400));
            break;
        }
        if (!nueva) {
          TablaPuntos filas;
          for (int r = 1; r < t.Rows(); ++r)
            filas.push_back({t.TextMatrix(r, 0).toStdString(), t.TextMatrix(r, 1).toStdString()});
          // After each action on a good starting table, FilaTemperaturaNoValida run on the shown
          // cell texts must give a negative result.
          EXPECT_LT(FilaTemperaturaNoValida(filas), 0) << "paso " << paso;
        }
      }
      // Aceptar until the sheet closes, typing over what it refuses.
      for (int intento = 0; intento < 8 && dr.Dialog().IsOpen(); ++intento) {
        dr.Ok();
        if (dr.Dialog().IsOpen() && t.EditorOpen()) {
          t.TextEditor()->selectAll();
          TypeKeys(t.TextEditor(), numero(1, 500));
          QTest::keyClick(t.TextEditor(), Qt::Key_Return);
        }
      }
      if (dr.Dialog().IsOpen()) dr.Cancel();
    });
    // A round whose sheet did not close on Aceptar is not checked further. Otherwise every
    // temperature handed back must be above 0 K.
    if (!ok) continue;
    for (const CCorriente& s : d.modelo.m_corrientes)
      for (double v : s.m_T) EXPECT_GT(v, 0.0);
  }
}

}  // namespace
}  // namespace vardo::prueba
