// The range dialogs before the view's charts, driven through the program's
// dialog factory: defaults, the ranges of their numbers, the data they edit
// on a copy, the amortization check, the exergy options and the loop dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

#include "app/core/analysis/anillos_dlg.h"
#include "dialogs/analysis/dlg_costes_variacion.h"
#include "dialogs/analysis/dlg_exergia.h"
#include "dialogs/analysis/dlg_variacion.h"
#include "model/red.h"
#include "platform/core/numero_tecleado.h"
#include "platform/core/numtext.h"
#include "tests/app/core/document/ejemplo_archivo.h"
#include "tests/comun/problemas.h"
#include "tests/comun/recortes.h"
#include "tests/dialogs/analysis/fixture_analisis.h"

namespace vardo::prueba {
namespace {

using Variacion = ConDialogos;

// One range dialog: how to run it, its caption and the ids of its fields.
struct CasoRango {
  // The caption that the runner must log as the first dialog of the run.
  const char* titulo;
  // The points field has a different id in each dialog, while the range ends use the
  // CVariacionDTDlg ids in all of them.
  int idPuntos;
  // Runs the factory on a fresh record; gives back OK and the record's
  // initial, final and points.
  std::function<bool(FabricaDialogosQt&, std::string&, std::string&, int&)> correr;
  int minimoPuntos;  // the fewest points OK takes (0: any)
};

template <class R>
auto Correr(bool (FabricaDialogosQt::*f)(R&)) {
  return [f](FabricaDialogosQt& fab, std::string& ini, std::string& fin, int& puntos) {
    R d;
    if constexpr (requires { d.modelo; }) d.modelo = CuatroCorrientes();
    const bool ok = (fab.*f)(d);
    // The range ends and the points are copied back even when the dialog was cancelled, so a
    // refused run reports the record's own defaults, such as 50 points.
    ini = d.inicial;
    fin = d.final;
    puntos = d.puntos;
    return ok;
  };
}

const std::vector<CasoRango>& Rangos() {
  // Built once and kept for every test; the cost entries have minimoPuntos 0, so they take any
  // count of points, while DT needs at least 2 and area at least 1.
  static const std::vector<CasoRango> casos = {
      {"Variación con DT mínimo", CVariacionDTDlg::kIdPuntos,
       Correr(&FabricaDialogosQt::VariacionDT), 2},
      {"Variación del área mínima de intercambio con DT", CVariacionAreaDlg::kIdPuntos,
       Correr(&FabricaDialogosQt::VariacionArea), 1},
      {"Variación de los costes de inmovilizado", CVariacionCosteDlg::kIdPuntos,
       Correr(&FabricaDialogosQt::VariacionCosteInm), 0},
      {"Variación de los costes totales", CVariacionCosteDlg::kIdPuntos,
       Correr(&FabricaDialogosQt::VariacionCosteTot), 0},
      {"Variación de los costes de operación", CCostesOperacionDlg::kIdPuntos,
       Correr(&FabricaDialogosQt::CostesOperacion), 0},
  };
  return casos;
}

TEST_F(Variacion, RangoPorDefectoDe1A50Con50Puntos) {
  for (const CasoRango& c : Rangos()) {
    SCOPED_TRACE(c.titulo);
    // Clearing the log makes Log().at(0) this run's dialog rather than one from an earlier case.
    runner_.Clear();
    std::string ini, fin;
    int puntos = 0;
    runner_.ScriptDialog([&](Driver& d) {
      // The CVariacionDTDlg ids reach the range fields of every dialog in the list.
      EXPECT_EQ(d.Text(CVariacionDTDlg::kIdInicial), "1");
      EXPECT_EQ(d.Text(CVariacionDTDlg::kIdFinal), "50");
      EXPECT_EQ(d.Text(c.idPuntos), "50");
      // The file name joins the points id with the caption's length; the two CVariacionCosteDlg
      // entries share an id, but their captions differ in length, so their screenshots do not
      // overwrite each other.
      d.Grab(::testing::TempDir() + "analisis_variacion_" + std::to_string(c.idPuntos) + "_" +
             std::to_string(std::string(c.titulo).size()) + ".png");
      d.Type(CVariacionDTDlg::kIdInicial, "5");
      d.Type(CVariacionDTDlg::kIdFinal, "40");
      // Enter submits the dialog because "Aceptar" is its default button.
      d.Enter();  // "Aceptar" is the default
    });
    EXPECT_TRUE(c.correr(fabrica_, ini, fin, puntos));
    EXPECT_EQ(runner_.Log().at(0).text, c.titulo);
    EXPECT_EQ(ini, "5");
    EXPECT_EQ(fin, "40");
    // The points field was not touched, so it keeps its default of 50.
    EXPECT_EQ(puntos, 50);
  }
}

TEST_F(Variacion, NumeroDePuntosSegunLaPlantilla) {
  for (const CasoRango& c : Rangos()) {
    for (int puntos : {0, 1, 2, 10000, 10001, 30001, 2000000}) {
      SCOPED_TRACE(std::string(c.titulo) + " " + std::to_string(puntos));
      runner_.Clear();
      // A dialog whose minimum is 0 takes every count, even 0 and 2000000; the others take their
      // minimum up to 10000. For example, 1 point is refused for DT (minimum 2) but accepted for
      // area (minimum 1).
      const bool valido = c.minimoPuntos == 0 || (puntos >= c.minimoPuntos && puntos <= 10000);
      runner_.ScriptDialog([&](Driver& d) {
        d.Type(c.idPuntos, std::to_string(puntos));
        d.Ok();
        // OK leaves the dialog open only when the count is refused, and in that case the script
        // cancels it.
        EXPECT_EQ(d.Dialog().IsOpen(), !valido);
        if (d.Dialog().IsOpen()) d.Cancel();
      });
      std::string ini, fin;
      int leidos = -1;
      EXPECT_EQ(c.correr(fabrica_, ini, fin, leidos), valido);
      // A refused count ends in Cancel, so the record keeps its default of 50 points.
      EXPECT_EQ(leidos, valido ? puntos : 50);
      if (!valido)
        EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número entre " +
                                                       std::to_string(c.minimoPuntos) +
                                                       " y 10000."});
    }
  }
}

// The range's ends: a decimal comma is a decimal point; what is no finite
// number, or a DT min outside 0..10000 K, is refused on OK with the focus in
// its field (the command checks the order of the range itself).
TEST_F(Variacion, ExtremosDelRangoPorLaReglaDelNumero) {
  for (const CasoRango& c : Rangos()) {
    SCOPED_TRACE(c.titulo);
    runner_.Clear();
    runner_.ScriptDialog([&](Driver& d) {
      // The same bad inputs are tried in the initial field and then in the final field.
      for (const int id : {CVariacionDTDlg::kIdInicial, CVariacionDTDlg::kIdFinal}) {
        // No number, then a DT min outside 0..10000 K.
        for (const char* malo : {"abc", "1e999", "2,5,0", "", "-1", "10000.5"}) {
          SCOPED_TRACE(malo);
          d.Type(id, malo);
          d.Ok();
          EXPECT_TRUE(d.Dialog().IsOpen());
          EXPECT_EQ(d.Dialog().FocusedId(), id);
        }
        // After the bad inputs each field gets a decimal-comma value, which must be accepted.
        d.Type(id, id == CVariacionDTDlg::kIdInicial ? "1,5" : "40,5");
      }
      d.Ok();
    });
    std::string ini, fin;
    int puntos = 0;
    EXPECT_TRUE(c.correr(fabrica_, ini, fin, puntos));
    std::vector<std::string> esperados;
    for (int campo = 0; campo < 2; ++campo) {
      // The messages come in the order they were typed: for each field, four "Introduzca un
      // número." messages, then two range messages.
      esperados.insert(esperados.end(), 4, "Introduzca un número.");
      esperados.insert(esperados.end(), 2,
                       "Introduzca una diferencia mínima de temperatura entre 0 y 10000 K.");
    }
    EXPECT_EQ(Mensajes(), esperados);
    // LeerNumeroTecleado reads the comma as a decimal point, so "1,5" becomes 1.5.
    EXPECT_EQ(LeerNumeroTecleado(ini), 1.5);
    EXPECT_EQ(LeerNumeroTecleado(fin), 40.5);
  }
}

TEST_F(Variacion, AreaConLosServiciosPorDefectoEnLaCopiaYDecimales) {
  DlgVariacionArea d;
  d.modelo = CuatroCorrientes();
  runner_.ScriptDialog([](Driver& dr) {
    using A = CVariacionAreaDlg;
    // The defaults shown are the model's generic utility temperatures and heating coefficient.
    EXPECT_EQ(dr.Text(A::kIdTCalefaccion), "448.15");
    EXPECT_EQ(dr.Text(A::kIdTRefrigeracion), "288.15");
    EXPECT_EQ(dr.Text(A::kIdHCalefaccion), "2");
    EXPECT_EQ(dr.Text(A::kIdNombre), "");
    dr.Type(A::kIdHRefrigeracion, "0.5");
    dr.Type(A::kIdTRefrigeracion, "278.5");
    // The spin moves the selector to the next stream, so the coefficient typed after it belongs to
    // stream index 1.
    dr.Step(A::kIdSpinCorriente, 1);
    dr.Type(A::kIdCoeficiente, "0.8");
    dr.Type(A::kIdInicial, "2.5");
    dr.Ok();
  });
  ASSERT_TRUE(fabrica_.VariacionArea(d));
  EXPECT_EQ(d.modelo.m_hFrioGenerico, 0.5);
  EXPECT_EQ(d.modelo.m_tFrioGenerico, 278.5);
  // The hot temperature was never typed, yet the copy now holds the 448.15 that was shown, because
  // OK writes the shown defaults into the copy.
  EXPECT_EQ(d.modelo.m_tCalienteGenerico, 448.15);
  EXPECT_EQ(d.modelo.m_corrientes[1].m_h, 0.8);
  EXPECT_EQ(d.inicial, "2.5");

  // Cancel leaves the record's copy as it came, default temperatures unset.
  DlgVariacionArea cancelado;
  cancelado.modelo = CuatroCorrientes();
  runner_.ScriptDialog([](Driver& dr) { dr.Cancel(); });
  EXPECT_FALSE(fabrica_.VariacionArea(cancelado));
  // After Cancel the copy keeps the hot utility temperature it came with, which the dialog would
  // otherwise have filled in.
  EXPECT_EQ(cancelado.modelo.m_tCalienteGenerico, -10000.0);
}

// The coefficients and temperatures of the area chart's dialog: "2,5" is
// 2.5 (the stream's coefficient too); 0 is refused on OK with its message,
// and the arrow does not leave a stream whose coefficient is refused.
TEST_F(Variacion, AreaRechazaCoeficientesYTemperaturasQueNoSonMayoresQue0) {
  using A = CVariacionAreaDlg;
  const std::string kCoef = "Introduzca un coeficiente mayor que 0.";
  const std::string kTemp = "Introduzca una temperatura mayor que 0 K.";
  DlgVariacionArea d;
  d.modelo = CuatroCorrientes();
  runner_.ScriptDialog([&](Driver& dr) {
    const struct {
      int id;
      const char* malo;
      std::string mensaje;
      const char* bueno;
    } casos[] = {{A::kIdCoeficiente, "0", kCoef, "2,5"},
                 {A::kIdTCalefaccion, "0", kTemp, "450,5"},
                 {A::kIdHCalefaccion, "0", kCoef, "1,5"},
                 {A::kIdTRefrigeracion, "0", kTemp, "280"},
                 {A::kIdHRefrigeracion, "0", kCoef, "0,25"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.id);
      runner_.Clear();
      dr.Type(c.id, c.malo);
      // With a refused coefficient, moving the spin leaves stream "1" selected and the focus in
      // the field, and shows no message yet; the message appears only on OK.
      if (c.id == A::kIdCoeficiente) {
        dr.Step(A::kIdSpinCorriente, 1);
        EXPECT_EQ(dr.Text(A::kIdCorriente), "1");
        EXPECT_EQ(dr.Dialog().FocusedId(), c.id);
        EXPECT_TRUE(Mensajes().empty());
      }
      dr.Ok();
      EXPECT_TRUE(dr.Dialog().IsOpen());
      EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
      EXPECT_EQ(dr.Dialog().FocusedId(), c.id);
      // Each field then gets a decimal-comma value, which is accepted.
      dr.Type(c.id, c.bueno);
      if (c.id == A::kIdHRefrigeracion)
        dr.Grab(::testing::TempDir() + "analisis_variacion_area_coma.png");
    }
    dr.Ok();
  });
  ASSERT_TRUE(fabrica_.VariacionArea(d));
  // The selector never left the first stream, so the value "2,5" goes to m_corrientes[0].
  EXPECT_EQ(d.modelo.m_corrientes[0].m_h, 2.5);
  EXPECT_EQ(d.modelo.m_tCalienteGenerico, 450.5);
  EXPECT_EQ(d.modelo.m_hCalienteGenerico, 1.5);
  EXPECT_EQ(d.modelo.m_tFrioGenerico, 280.0);
  EXPECT_EQ(d.modelo.m_hFrioGenerico, 0.25);
}

// The cost dialogs: a field that is no finite number keeps the selector on
// its stream and is refused on OK; "62,5" is 62.5.
TEST_F(Variacion, CostesRechazanLoQueNoEsUnNumeroFinito) {
  using C = CVariacionCosteDlg;
  DlgVariacionCosteTot d;
  d.modelo = CuatroCorrientes();
  runner_.ScriptDialog([&](Driver& dr) {
    // C::kIdA + 1 is the shown stream's b field.
    for (const int id : {C::kIdA + 1, C::kIdACalefaccion, C::kIdCosteCalefaccion, C::kIdInteres}) {
      SCOPED_TRACE(id);
      runner_.Clear();
      // "1e400" is beyond double's range, so it is not a finite number.
      dr.Type(id, "1e400");
      // Because of the bad field the spin cannot move, so the selector stays on stream 1 and the
      // focus stays in that field.
      dr.Step(C::kIdSpinCorriente, 1);
      EXPECT_EQ(dr.Text(C::kIdCorriente), "1");
      EXPECT_EQ(dr.Dialog().FocusedId(), id);
      dr.Ok();
      EXPECT_TRUE(dr.Dialog().IsOpen());
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número."});
      // The value 62.5 replaces the bad input; since every case keeps the selector on the first
      // stream, the b value lands on m_corrientes[0].
      dr.Type(id, "62,5");
    }
    dr.Grab(::testing::TempDir() + "analisis_variacion_costes_coma.png");
    dr.Ok();
  });
  ASSERT_TRUE(fabrica_.VariacionCosteTot(d));
  EXPECT_EQ(d.modelo.m_corrientes[0].m_b, 62.5);
  EXPECT_EQ(d.modelo.m_a1, 62.5);
  EXPECT_EQ(d.modelo.m_costeCaliente, 62.5);
  EXPECT_EQ(d.modelo.m_interes, 62.5);
}

TEST_F(Variacion, CostesLlevanCadaCampoALaCopiaAlMoverElSelectorYAlAceptar) {
  using C = CVariacionCosteDlg;
  DlgVariacionCosteTot d;
  d.modelo = CuatroCorrientes();
  runner_.ScriptDialog([](Driver& dr) {
    // These are the default heating capital cost and heating cost, shown with the program's
    // trailing point.
    EXPECT_EQ(dr.Text(C::kIdACalefaccion), "4600.");
    EXPECT_EQ(dr.Text(C::kIdCosteCalefaccion), "50.");
    dr.Type(C::kIdA + 1, "800");         // stream 1's b
    // Moving the spin stores stream 1's b before switching, and the field then shows stream 2's
    // own b, 920.
    dr.Step(C::kIdSpinCorriente, 1);     // stored with the spin
    EXPECT_EQ(dr.Text(C::kIdCorriente), "2");
    EXPECT_EQ(dr.Text(C::kIdA + 1), "920.");
    // C::kIdA + 2 is the shown stream's c field; nothing moves the spin afterwards, so only OK
    // stores it.
    dr.Type(C::kIdA + 2, "0.6");         // stream 2's c, stored on OK
    dr.Type(C::kIdARefrigeracion, "3000");
    dr.Type(C::kIdCosteRefrigeracion, "20");
    dr.Type(C::kIdLang, "4");
    dr.Ok();
  });
  ASSERT_TRUE(fabrica_.VariacionCosteTot(d));
  EXPECT_EQ(d.modelo.m_corrientes[0].m_b, 800.0);
  EXPECT_EQ(d.modelo.m_corrientes[1].m_c, 0.6);
  EXPECT_EQ(d.modelo.m_a2, 3000.0);
  EXPECT_EQ(d.modelo.m_costeFrio, 20.0);
  EXPECT_EQ(d.modelo.m_factorLang, 4.0);
}

TEST_F(Variacion, CostesRechazanUnaAmortizacionQueNoSeaMayorQue0) {
  // The capital dialog and the total dialog share the kIdAnos field and the same check.
  for (const bool totales : {false, true}) {
    SCOPED_TRACE(totales);
    runner_.Clear();
    runner_.ScriptDialog([](Driver& dr) {
      dr.Type(CVariacionCosteDlg::kIdAnos, "0");
      dr.Ok();
      EXPECT_TRUE(dr.Dialog().IsOpen());
      EXPECT_EQ(dr.Dialog().FocusedId(), CVariacionCosteDlg::kIdAnos);
      // After the refusal the script cancels, so the factory returns false, and the only message
      // logged is the amortization one.
      dr.Cancel();
    });
    bool ok = true;
    if (totales) {
      DlgVariacionCosteTot d;
      d.modelo = CuatroCorrientes();
      ok = fabrica_.VariacionCosteTot(d);
    } else {
      DlgVariacionCosteInm d;
      d.modelo = CuatroCorrientes();
      ok = fabrica_.VariacionCosteInm(d);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"El tiempo de amortización debe ser mayor que 0."});
  }
}

TEST_F(Variacion, OperacionDevuelveLosCostesEscritos) {
  DlgCostesOperacion d;
  // The record's costs arrive as text and come back as text.
  d.costeCalefaccion = "50.";
  d.costeRefrigeracion = "50.";
  runner_.ScriptDialog([](Driver& dr) {
    EXPECT_EQ(dr.Text(CCostesOperacionDlg::kIdCalefaccion), "50.");
    // A cost that is no finite number is refused on OK.
    dr.Type(CCostesOperacionDlg::kIdRefrigeracion, "1e999");
    dr.Ok();
    EXPECT_TRUE(dr.Dialog().IsOpen());
    EXPECT_EQ(dr.Dialog().FocusedId(), CCostesOperacionDlg::kIdRefrigeracion);
    // The comma form is accepted on the second OK, and the refused value produces the single
    // message that is checked below.
    dr.Type(CCostesOperacionDlg::kIdRefrigeracion, "35,5");
    dr.Ok();
  });
  ASSERT_TRUE(fabrica_.CostesOperacion(d));
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número."});
  // The typed text is kept as written; read with the comma rule it is 35.5.
  EXPECT_EQ(LeerNumeroTecleado(d.costeRefrigeracion), 35.5);
  // The heating field was not touched, so its text comes back unchanged.
  EXPECT_EQ(d.costeCalefaccion, "50.");
}

// The two costs stand in one column with the range's fields, their units in
// one column with the range's "K", as the dialog shows them.
TEST_F(Variacion, OperacionCostesEnLaColumnaDelRango) {
  DlgCostesOperacion d;
  d.costeCalefaccion = "50.";
  d.costeRefrigeracion = "50.";
  runner_.ScriptDialog([](Driver& dr) {
    using O = CCostesOperacionDlg;
    // The initial field gives the reference column, and its parent holds the labels that are
    // searched below.
    QWidget* w = dr.Dialog().Widget(O::kIdInicial);
    const QRect rango = w->geometry();
    for (int id : {O::kIdFinal, O::kIdPuntos, O::kIdCalefaccion, O::kIdRefrigeracion}) {
      SCOPED_TRACE(id);
      const QRect r = dr.Dialog().Widget(id)->geometry();
      // Equal left and right edges mean each field has both the same column and the same width as
      // the initial field.
      EXPECT_EQ(r.left(), rango.left());
      EXPECT_EQ(r.right(), rango.right());
    }
    std::vector<int> xK, xCoste;
    for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>()) {
      if (l->text() == QStringLiteral("K")) xK.push_back(l->x());
      if (l->text() == QStringLiteral("$/kW·año")) xCoste.push_back(l->x());
    }
    // There are two "K" labels, one each for the initial and final fields, and two cost unit
    // labels.
    ASSERT_EQ(xK.size(), 2u);
    ASSERT_EQ(xCoste.size(), 2u);
    // Every "K" and the second cost label share the x of the first cost label, so all units sit in
    // one column.
    for (int x : xK) EXPECT_EQ(x, xCoste.front());
    EXPECT_EQ(xCoste.back(), xCoste.front());
    // No text in the dialog is cut off.
    EXPECT_EQ(TextosRecortados(&dr.Dialog()), std::vector<std::string>{});
    dr.Grab(::testing::TempDir() + "costes_operacion.png");
    dr.Cancel();
  });
  EXPECT_FALSE(fabrica_.CostesOperacion(d));
}

// Every field of the capital and total cost dialogs, and of the area's,
// stands in the column of the range's fields, every unit in the column of
// the range's "K", no text cut.
TEST_F(Variacion, CostesYAreaCamposEnLaColumnaDelRango) {
  using V = CVariacionCosteDlg;
  using A = CVariacionAreaDlg;
  struct Caso {
    const char* png;
    std::function<bool()> correr;
    std::vector<int> campos;
    std::vector<QString> unidades;
  };
  DlgVariacionCosteInm inm;
  inm.modelo = CuatroCorrientes();
  DlgVariacionCosteTot tot;
  tot.modelo = CuatroCorrientes();
  DlgVariacionArea area;
  area.modelo = CuatroCorrientes();
  const Caso casos[] = {
      {"costes_inmovilizado", [&] { return fabrica_.VariacionCosteInm(inm); },
       {V::kIdAnos, V::kIdInteres, V::kIdLang, V::kIdCorriente},
       {"Años", "%"}},
      {"costes_totales", [&] { return fabrica_.VariacionCosteTot(tot); },
       {V::kIdAnos, V::kIdInteres, V::kIdLang, V::kIdCorriente, V::kIdCosteCalefaccion,
        V::kIdCosteRefrigeracion},
       {"Años", "%", "$/kW·año", "$/kW·año"}},
      {"variacion_area", [&] { return fabrica_.VariacionArea(area); },
       {A::kIdCorriente, A::kIdCoeficiente, A::kIdTCalefaccion, A::kIdHCalefaccion,
        A::kIdTRefrigeracion, A::kIdHRefrigeracion},
       {"kW/(m2·K)", "kW/(m2·K)", "kW/(m2·K)"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.png);
    runner_.ScriptDialog([&](Driver& dr) {
      // The area dialog is also located through V::kIdInicial, so its range field uses that same
      // id.
      const QRect rango = dr.Dialog().Widget(V::kIdInicial)->geometry();
      for (int id : c.campos) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dr.Dialog().Widget(id)->geometry().left(), rango.left());
      }
      int xK = -1;
      std::vector<int> xUnidades;
      for (const QLabel* l : dr.Dialog().findChildren<QLabel*>()) {
        // Only a "K" above the bottom of the initial field counts, which keeps the area dialog's
        // temperature units lower down from being used as the reference.
        if (l->text() == QStringLiteral("K") && l->y() < rango.bottom()) xK = l->x();
        if (std::find(c.unidades.begin(), c.unidades.end(), l->text()) != c.unidades.end())
          xUnidades.push_back(l->x());
      }
      // A unit listed twice, such as "$/kW·año", must be found on two labels.
      ASSERT_EQ(xUnidades.size(), c.unidades.size());
      for (int x : xUnidades) EXPECT_EQ(x, xK);
      EXPECT_EQ(TextosRecortados(&dr.Dialog()), std::vector<std::string>{});
      dr.Grab(::testing::TempDir() + c.png + ".png");
      dr.Cancel();
    });
    // Each dialog is cancelled, so every factory call returns false.
    EXPECT_FALSE(c.correr());
  }
  EXPECT_TRUE(runner_.Done());
}

TEST_F(Variacion, ExergiaAdmiteLosExtremosYRechazaLoQueQuedaFuera) {
  struct Caso {
    const char* temperatura;
    const char* puntos;
    const char* mensaje;  // nullptr: accepted
  };
  // Both ranges include their ends: the temperature takes 0.1 to 1000 and the points take 10 to
  // 10000; the values just outside each end are refused with that range's message.
  const Caso casos[] = {
      {"0.1", "10", nullptr},
      {"1000", "10000", nullptr},
      {"0.09", "50", "Introduzca un número entre 0.1 y 1000."},
      {"1000.01", "50", "Introduzca un número entre 0.1 y 1000."},
      {"293", "9", "Introduzca un número entre 10 y 10000."},
      {"293", "10001", "Introduzca un número entre 10 y 10000."},
      {"abc", "50", "Introduzca un número."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.temperatura) + " " + c.puntos);
    runner_.Clear();
    DlgExergia d;
    runner_.ScriptDialog([&](Driver& dr) {
      EXPECT_EQ(dr.Text(CExergiaDlg::kIdTemperatura), "293");
      EXPECT_EQ(dr.Text(CExergiaDlg::kIdPuntos), "50");
      // The screenshot is taken only for the first case, found by comparing the case's address
      // with the start of the array.
      if (&c == casos) dr.Grab(::testing::TempDir() + "analisis_exergia.png");
      dr.Type(CExergiaDlg::kIdTemperatura, c.temperatura);
      dr.Type(CExergiaDlg::kIdPuntos, c.puntos);
      dr.Ok();
      if (dr.Dialog().IsOpen()) dr.Cancel();
    });
    const bool ok = fabrica_.Exergia(d);
    EXPECT_EQ(ok, c.mensaje == nullptr);
    if (c.mensaje) {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
      // A refused run keeps the record's default temperature of 293.
      EXPECT_EQ(d.temperatura, 293.0);
    } else {
      // An accepted run stores the typed values as TextoANumero reads them, with the points
      // truncated to int.
      EXPECT_EQ(d.temperatura, TextoANumero(c.temperatura));
      EXPECT_EQ(d.puntos, static_cast<int>(TextoANumero(c.puntos)));
    }
  }
}

// ---------------------------------------------------------------- loop

class Anillo : public ConDialogos {
 protected:
  void SetUp() override {
    // The objectives are calculated before the network; if the network cannot be calculated, the
    // test stops in SetUp.
    registro_.modelo = DisenoCuatroCorrientes();
    registro_.modelo.CalcularObjetivos();
    ASSERT_TRUE(Calculada(CalcularRed(registro_.modelo)));
  }
  // The loop record each test hands to the factory and then reads back.
  DlgCostesTotales registro_;
};

TEST_F(Anillo, AceptarSoloConUnAnilloOSendaYConPuntosDe2A10000) {
  using T = CCostesTotalesDlg;
  runner_.ScriptDialog([](Driver& d) {
    EXPECT_EQ(Lista(d, T::kIdCambiadores),
              (std::vector<std::string>{"1 - CC: 2, CF: 3", "2 - CC: 4, CF: 1", "3 - CC: SG, CF: 1",
                                        "4 - CC: 2, CF: 1", "5 - CC: 4, CF: 1",
                                        "6 - CC: 4, CF: SG"}));
    EXPECT_EQ(d.Dialog().CurSel(T::kIdCambiadores), 0);
    // With an empty chain, OK is disabled, and the arrows stay disabled until a search has found
    // something.
    EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
    EXPECT_FALSE(d.Dialog().IsEnabled(T::kIdSiguiente));
    EXPECT_FALSE(d.Dialog().IsEnabled(T::kIdAnterior));
    // The same exchanger twice: in and out again.
    d.Choose(T::kIdCambiadores, 1);
    // Adding an exchanger already in the chain takes it out again, so the second add empties the
    // list.
    d.Click(T::kIdAnadir);
    EXPECT_EQ(Lista(d, T::kIdAnillo), std::vector<std::string>{"2 - CC: 4, CF: 1"});
    d.Click(T::kIdAnadir);
    EXPECT_TRUE(Lista(d, T::kIdAnillo).empty());
    // The heater on C1, exchanger 2 (H4 to C1) and the cooler on H4: a path
    // from utility to utility.
    for (int i : {2, 1}) {
      d.Choose(T::kIdCambiadores, i);
      d.Click(T::kIdAnadir);
      // A chain that does not yet run from utility to utility leaves OK disabled.
      EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
    }
    d.Choose(T::kIdCambiadores, 5);
    d.Click(T::kIdAnadir);
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    // Removing the cooler breaks the path, so OK turns off again.
    d.Click(T::kIdQuitar);
    EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
    d.Click(T::kIdAnadir);  // the cooler is still chosen on the left
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    EXPECT_EQ(Lista(d, T::kIdAnillo),
              (std::vector<std::string>{"3 - CC: SG, CF: 1", "2 - CC: 4, CF: 1",
                                        "6 - CC: 4, CF: SG"}));
    d.Grab(::testing::TempDir() + "analisis_costes_anillo.png");
    // No points typed yet: the range message.
    d.Ok();
    EXPECT_TRUE(d.Dialog().IsOpen());
    d.Type(T::kIdPuntos, "20");
    d.Ok();
  });
  ASSERT_TRUE(fabrica_.CostesTotales(registro_));
  // The only message is the one from the first OK, which was refused because no points were typed.
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Introduzca un número entre 2 y 10000."});
  EXPECT_EQ(registro_.puntos, 20);
  // The loop record carries the minimum duties of the network handed back.
  const CDiagrama& m = registro_.modelo;
  // The chain holds zero-based indices: 2, 1 and 5 are the exchangers listed as 3, 2 and 6.
  ASSERT_EQ(m.m_anillo.cambiadores, (std::vector<std::int32_t>{2, 1, 5}));
  // The duty minima follow chain position: positions 0 and 2, exchangers 2 and 5, give minimoPar,
  // and position 1, exchanger 1, gives minimoImpar.
  EXPECT_EQ(m.m_anillo.minimoPar, std::min(m.m_cambiadores[2].q, m.m_cambiadores[5].q));
  EXPECT_EQ(m.m_anillo.minimoImpar, m.m_cambiadores[1].q);
}

// Emptying the chain disables "Aceptar"; a loop or path found by "Buscar",
// or stepped to with the arrows, is complete and can be accepted.
TEST_F(Anillo, VaciarDeshabilitaYUnaCadenaBuscadaSePuedeAceptar) {
  using T = CCostesTotalesDlg;
  std::vector<std::string> mostrada;
  runner_.ScriptDialog([&](Driver& d) {
    for (int i : {2, 1, 5}) {
      d.Choose(T::kIdCambiadores, i);
      d.Click(T::kIdAnadir);
    }
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    d.Click(T::kIdVaciar);
    EXPECT_TRUE(Lista(d, T::kIdAnillo).empty());
    EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
    d.Click(T::kIdBuscar);
    // A search that finds something enables both arrows and fills the chain.
    EXPECT_TRUE(d.Dialog().IsEnabled(T::kIdSiguiente));
    EXPECT_TRUE(d.Dialog().IsEnabled(T::kIdAnterior));
    EXPECT_FALSE(Lista(d, T::kIdAnillo).empty());
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    d.Click(T::kIdVaciar);
    EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
    // Stepping refills a chain emptied by Vaciar, and the filled chain can be accepted.
    d.Click(T::kIdSiguiente);
    EXPECT_FALSE(Lista(d, T::kIdAnillo).empty());
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    d.Click(T::kIdAnterior);
    EXPECT_TRUE(d.Dialog().IsEnabled(kit::kIdOk));
    // The chain shown just before OK is recorded so it can be compared with the one handed back.
    mostrada = Lista(d, T::kIdAnillo);
    d.Type(T::kIdPuntos, "20");
    d.Ok();
  });
  ASSERT_TRUE(fabrica_.CostesTotales(registro_));
  // The chain shown is the one handed back.
  const CDiagrama& m = registro_.modelo;
  std::vector<std::string> devuelta;
  // LineaCambiadorCostes formats each returned index the same way the list shows it.
  for (std::int32_t i : m.m_anillo.cambiadores) devuelta.push_back(LineaCambiadorCostes(m, i));
  EXPECT_EQ(devuelta, mostrada);
}

// "Buscar" on a design with neither loop nor path says so, and the arrows
// that step through what a search found stay disabled; on a design with
// loops they are enabled.
TEST_F(Anillo, BuscarSinAnillosNiSendasLoDiceYLasFlechasNoSeHabilitan) {
  using T = CCostesTotalesDlg;
  // One hot stream from 400 to 300 and one cold stream from 300 to 380, joined by a single
  // exchanger, so there is neither a loop nor a path.
  RedManual sinAnillos;
  sinAnillos.Corriente(400, 300);
  sinAnillos.Corriente(300, 380);
  sinAnillos.Cambiador(0, 1);
  struct Caso {
    const char* nombre;
    CDiagrama modelo;
    bool encontrados;
  };
  const Caso casos[] = {{"un cambiador entre dos corrientes", sinAnillos.d, false},
                        {"diseño de las cuatro corrientes", registro_.modelo, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.Clear();
    registro_.modelo = c.modelo;
    // Each flag starts opposite to the expected value, so a script that never runs fails the
    // check.
    bool siguiente = !c.encontrados, anterior = !c.encontrados;
    runner_.ScriptDialog([&](Driver& d) {
      d.Click(T::kIdBuscar);
      siguiente = d.Dialog().IsEnabled(T::kIdSiguiente);
      anterior = d.Dialog().IsEnabled(T::kIdAnterior);
      // Stepping changes nothing when nothing was found.
      const auto antes = Lista(d, T::kIdAnillo);
      if (!c.encontrados) {
        // Clicking the disabled arrow must leave the chain as it was, with OK still disabled.
        d.Click(T::kIdSiguiente);
        EXPECT_EQ(Lista(d, T::kIdAnillo), antes);
        EXPECT_FALSE(d.Dialog().IsEnabled(kit::kIdOk));
        d.Grab(::testing::TempDir() + "analisis_costes_anillo_sin_anillos.png");
      }
      d.Cancel();
    });
    EXPECT_FALSE(fabrica_.CostesTotales(registro_));
    EXPECT_EQ(siguiente, c.encontrados);
    EXPECT_EQ(anterior, c.encontrados);
    EXPECT_EQ(Mensajes(), c.encontrados ? std::vector<std::string>{}
                                        : std::vector<std::string>{kMsgBuscarSinAnillos});
    if (!c.encontrados) {
      // The box the user reads.
      const RunRecord& r = runner_.Log().at(1);
      // The box is rebuilt from the logged text, buttons and icon, with an empty caption, to check
      // its icon and that no text is cut off.
      const std::unique_ptr<QMessageBox> caja = BuildMessageBox(nullptr, {"", r.text, r.buttons, r.icon});
      caja->show();
      QApplication::processEvents();
      EXPECT_EQ(caja->icon(), QMessageBox::Information);
      EXPECT_TRUE(TextosRecortados(caja.get()).empty());
      caja->grab().save(QString::fromStdString(::testing::TempDir() + "analisis_buscar_sin_anillos.png"));
    }
  }
}

// The sample with utilities shown: the steam heater and the water cooler
// name their sides "S1" and "S2", as every other list of the program.
TEST_F(Anillo, ServiciosDefinidosComoS1YS2) {
  using T = CCostesTotalesDlg;
  registro_.modelo = CargarEjemplo("servicios_y_area.vdo");
  std::vector<std::string> lineas;
  runner_.ScriptDialog([&](Driver& d) {
    lineas = Lista(d, T::kIdCambiadores);
    d.Grab(::testing::TempDir() + "analisis_costes_anillo_servicios.png");
    d.Cancel();
  });
  EXPECT_FALSE(fabrica_.CostesTotales(registro_));
  // The steam heater and the water cooler show their utility sides as S1 and S2.
  EXPECT_EQ(lineas, (std::vector<std::string>{"1 - CC: 2, CF: 3", "2 - CC: S1, CF: 1",
                                              "3 - CC: 4, CF: S2"}));
}

}  // namespace
}  // namespace vardo::prueba
