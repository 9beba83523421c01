// "Matriz de Adyacencia de Nodos y Árbol Máximo" through the program's
// dialog factory: the matrix table, the maximum tree, and the menu a right
// press on the table opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "app/core/analysis/matriz_man.h"
#include "dialogs/analysis/dlg_man.h"
#include "platform/qt/displaygrid.h"
#include "tests/app/core/analysis/analisis_comun.h"
#include "tests/dialogs/analysis/fixture_analisis.h"
#include "tests/dialogs/analysis/problemas_analisis.h"

namespace vardo::prueba {
namespace {

using D = CMANDlg;

// One tree item: its text and its parent's text ("" at the root).
struct Item {
  std::string texto, padre;
  // The defaulted comparison lets whole item lists be checked with EXPECT_EQ and printed on
  // failure.
  bool operator==(const Item&) const = default;
};

// What the dialog showed: the grid's texts row by row, and the tree flattened into items.
struct Visto {
  Celdas tabla;
  std::vector<Item> arbol;  // depth first, in the order shown
};

// Appends every descendant of item in depth-first pre-order, each paired with its direct parent's
// text; item itself is not appended, so the caller pushes each top-level item before calling.
void Recorrer(const QTreeWidgetItem* item, std::vector<Item>& v) {
  for (int k = 0; k < item->childCount(); ++k) {
    const QTreeWidgetItem* h = item->child(k);
    v.push_back({h->text(0).toStdString(), item->text(0).toStdString()});
    Recorrer(h, v);
  }
}

// The items a placement gives, in the same depth-first order.
std::vector<Item> Esperados(const std::vector<ElementoArbolMAN>& e) {
  // Children are found by scanning all of e for a matching padre, so siblings come out in vector
  // order; for example {1c with padre -1, 1f with padre 0} gives {1c, ""} then {1f, "1c"}.
  std::vector<Item> v;
  std::function<void(std::int32_t)> bajar = [&](std::int32_t padre) {
    for (std::size_t k = 0; k < e.size(); ++k)
      if (e[k].padre == padre) {
        // Roots have padre -1 and get an empty parent text, as top-level items do in Ver.
        v.push_back({e[k].texto, padre < 0 ? "" : e[static_cast<std::size_t>(padre)].texto});
        bajar(static_cast<std::int32_t>(k));
      }
  };
  // Starting from -1 walks every root and its subtree in turn.
  bajar(-1);
  return v;
}

class MAN : public ConDialogos {
 protected:
  // Opens the dialog through the factory on this model, reads the grid and the tree, optionally
  // saves a picture, closes with OK, then expects the runner to report Done.
  Visto Ver(const CDiagrama& m, const std::string& png = {}) {
    DlgMAN r;
    r.modelo = m;
    Visto v;
    EXPECT_TRUE(ConDialogos::Correr(&FabricaDialogosQt::MAN, r, [&](Driver& d) {
      auto* t = d.Dialog().Get<DisplayGrid>(D::kIdTabla);
      for (int f = 0; f < t->Rows(); ++f) {
        v.tabla.emplace_back();
        for (int c = 0; c < t->Cols(); ++c) {
          v.tabla.back().push_back(t->TextMatrix(f, c).toStdString());
          // Widths are checked only while reading row 0, so each column is checked once.
          if (f == 0) {
            EXPECT_EQ(t->ColWidth(c), D::kAnchoColumna) << c;
          }
        }
      }
      auto* a = d.Dialog().Get<QTreeWidget>(D::kIdArbol);
      for (int k = 0; k < a->topLevelItemCount(); ++k) {
        v.arbol.push_back({a->topLevelItem(k)->text(0).toStdString(), ""});
        Recorrer(a->topLevelItem(k), v.arbol);
      }
      if (!png.empty()) d.Grab(::testing::TempDir() + png);
      d.Ok();
    }));
    EXPECT_TRUE(runner_.Done());
    return v;
  }
};

TEST_F(MAN, UnCambiadorEntreDosCorrientes) {
  RedManual m;
  m.Corriente(400, 300);
  m.Corriente(300, 380);
  m.Cambiador(0, 1);
  const Visto v = Ver(m.d, "analisis_man.png");
  // One exchanger between two streams: the first row and the first column carry the stream names.
  EXPECT_EQ(v.tabla, (Celdas{{"", "1c", "1f"}, {"1c", "*", ""}, {"1f", "*", "*"}}));
  EXPECT_EQ(v.arbol, (std::vector<Item>{{"1c", ""}, {"1f", "1c"}}));
}

TEST_F(MAN, DosGruposDosRaices) {
  RedManual m;
  for (int s = 0; s < 2; ++s) {
    m.Corriente(400, 300);
    m.Corriente(300, 380);
  }
  m.Cambiador(0, 1);
  m.Cambiador(0, 1);
  m.Cambiador(2, 3);
  const Visto v = Ver(m.d);
  CDiagrama copia = m.d;
  // The shown table and tree are compared with what the core functions give for a copy of the same
  // model.
  EXPECT_EQ(v.tabla, TablaMatrizMAN(copia).Celdas());
  EXPECT_EQ(v.arbol, Esperados(ArbolMaximoMAN(copia)));
  std::vector<std::string> raices;
  for (const Item& i : v.arbol)
    if (i.padre.empty()) raices.push_back(i.texto);
  // Two groups of streams with no exchanger between them give one root each.
  EXPECT_EQ(raices, (std::vector<std::string>{"1c", "3c"}));
  EXPECT_EQ(v.arbol.size(), 6u);
}

TEST_F(MAN, SinCambiadoresUnaCeldaYNingunElemento) {
  const Visto v = Ver(CuatroCorrientes());
  // With no exchangers the grid is left with a single empty cell and the tree is empty.
  EXPECT_EQ(v.tabla, (Celdas{{""}}));
  EXPECT_TRUE(v.arbol.empty());
}

// A right press opens "Menu MAN" with its two entries; a left one nothing.
TEST_F(MAN, ElBotonDerechoAbreElMenu) {
  DlgMAN r;
  RedManual m;
  m.Corriente(400, 300);
  m.Corriente(300, 380);
  m.Cambiador(0, 1);
  r.modelo = m.d;
  EXPECT_TRUE(ConDialogos::Correr(&FabricaDialogosQt::MAN, r, [](Driver& d) {
    auto* dlg = static_cast<D*>(&d.Dialog());
    auto* g = d.Dialog().Get<DisplayGrid>(D::kIdTabla);
    // Centre of cell (1,1), shifted by the viewport's offset so the click lands inside that cell
    // in viewport coordinates.
    const QPoint p = g->CellRect(1, 1).center() - g->viewport()->geometry().topLeft();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(dlg->MenuMAN()->isVisible());
    // The menu is checked while the button is still down; the release is sent only after the menu
    // is closed.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, p);
    ASSERT_TRUE(dlg->MenuMAN()->isVisible());
    EXPECT_EQ(dlg->MenuMAN()->title().toStdString(), "Menu MAN");
    std::vector<std::string> textos;
    for (QAction* a : dlg->MenuMAN()->actions()) textos.push_back(a->text().toStdString());
    EXPECT_EQ(textos, (std::vector<std::string>{"&Copiar", "&Exportar como .dat"}));
    // Without the main window the entries reach nothing, and nothing breaks.
    dlg->MenuMAN()->actions()[0]->trigger();
    dlg->MenuMAN()->close();
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, p);
    d.Ok();
  }));
}

// The table and the tree are only looked at: Enter in either closes the
// window through "Aceptar", as Escape closes it through Cancel.
TEST_F(MAN, IntroEnLaTablaOEnElArbolPulsaAceptar) {
  RedManual m;
  m.Corriente(400, 300);
  m.Corriente(300, 380);
  m.Cambiador(0, 1);
  struct Caso {
    const char* nombre;
    int id;
    Qt::Key tecla;
    int resultado;
  };
  // Both the main Return key and the keypad Enter must accept; Escape must cancel.
  const Caso casos[] = {{"tabla, Intro", D::kIdTabla, Qt::Key_Return, kit::kIdOk},
                        {"tabla, Intro del teclado numérico", D::kIdTabla, Qt::Key_Enter, kit::kIdOk},
                        {"árbol, Intro", D::kIdArbol, Qt::Key_Return, kit::kIdOk},
                        {"árbol, Escape", D::kIdArbol, Qt::Key_Escape, kit::kIdCancel}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DlgMAN r;
    r.modelo = m.d;
    bool abierta = true;
    int resultado = -1;
    const bool ok = ConDialogos::Correr(&FabricaDialogosQt::MAN, r, [&](Driver& d) {
      QWidget* w = d.Dialog().Widget(c.id);
      // The tree is given a current item so the key press has an item to act on.
      if (auto* arbol = qobject_cast<QTreeWidget*>(w))
        arbol->setCurrentItem(arbol->topLevelItem(0));
      w->setFocus();
      // Stops the case if focus did not land on the widget, since the key would then go elsewhere.
      ASSERT_EQ(QApplication::focusWidget(), w);
      QTest::keyClick(w, c.tecla);
      abierta = d.Dialog().IsOpen();
      resultado = d.Dialog().Result();
      if (abierta) d.Cancel();
    });
    EXPECT_FALSE(abierta);
    EXPECT_EQ(resultado, c.resultado);
    // Correr reports true exactly when the dialog ended through OK.
    EXPECT_EQ(ok, c.resultado == kit::kIdOk);
  }
  EXPECT_TRUE(runner_.Done());
}

}  // namespace
}  // namespace vardo::prueba
