/*
 * Shows the node adjacency matrix and the maximum tree of a copy of the diagram in a dialog the
 * user can only look at. The grid is filled from TablaMatrizMAN, and the tree from
 * ArbolMaximoMAN's list, in which each element names its parent by index. A right click on the
 * grid opens a menu whose copy and export commands go to the nearest MdiFrame ancestor. The tree's
 * widget class is registered with the component registry before the template that hosts it is
 * built.
 */
#include "dialogs/analysis/dlg_man.h"

#include <QMenu>
#include <QTreeWidget>
#include <vector>

#include "app/core/analysis/matriz_man.h"
#include "app/core/document/documento.h"
#include "app/core/document/ids_comandos.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "platform/qt/componentregistry.h"
#include "platform/qt/displaygrid.h"
#include "platform/qt/mainframe.h"

namespace vardo {

namespace {

QTreeWidget* NuevoArbol(QWidget* padre) {
  auto* t = new QTreeWidget(padre);
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setRootIsDecorated(true);
  t->setItemsExpandable(true);
  // The tree is only looked at: Enter goes on to "Aceptar".
  t->setProperty(kit::kIntroAlDialogo, true);
  return t;
}

// A static local is initialised once, so registration happens on the first dialog only, however
// many are opened.
void RegistrarArbol() {
  static const bool registrado = [] {
    ComponentRegistry::Instance().Register(kClassIdArbolMAN, "ArbolMAN", NuevoArbol);
    return true;
  }();
  static_cast<void>(registrado);
}

kit::Template Plantilla() {
  using namespace kit;
  using D = CMANDlg;
  return Template{"Matriz de Adyacencia de Nodos y Árbol Máximo",
                  406,
                  273,
                  {
                      Hosted(D::kIdTabla, kClassIdTablaVista, 7, 7, 257, 237),
                      Hosted(D::kIdArbol, kClassIdArbolMAN, 271, 7, 128, 238),
                      Button(kIdOk, "Aceptar", 349, 252, 50, 14, kDefault),
                  }};
}

}  // namespace

CMANDlg::CMANDlg(const CDiagrama& modelo, QWidget* parent)
    : kit::Dialog((RegistrarArbol(), Plantilla()), parent) {
  CopiarModeloCompleto(modelo_, modelo);
}

void CMANDlg::OnInit() {
  // The grid is sized n × n from the number of rows, so every row of Celdas must have at least n
  // cells.
  const TablaMAN t = TablaMatrizMAN(modelo_);
  const std::vector<std::vector<std::string>> celdas = t.Celdas();
  const int n = static_cast<int>(celdas.size());
  auto* tabla = Get<DisplayGrid>(kIdTabla);
  tabla->SetCols(n);
  tabla->SetRows(n);
  for (int c = 0; c < n; ++c) tabla->SetColWidth(c, kAnchoColumna);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      tabla->SetTextMatrix(
          r, c, QString::fromStdString(celdas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));

  auto* arbol = Get<QTreeWidget>(kIdArbol);
  arbol->clear();
  std::vector<QTreeWidgetItem*> items;
  // Each element's padre indexes the items already created, so parents must come before their
  // children. For example, {A, -1}, {B, 0}, {C, 1} gives A > B > C, and a negative padre makes a
  // top-level item.
  for (const ElementoArbolMAN& e : ArbolMaximoMAN(modelo_)) {
    const QStringList texto{QString::fromStdString(e.texto)};
    QTreeWidgetItem* item =
        e.padre < 0 ? new QTreeWidgetItem(arbol, texto)
                    : new QTreeWidgetItem(items[static_cast<std::size_t>(e.padre)], texto);
    items.push_back(item);
  }
  arbol->expandAll();

  // The menu is owned by the dialog through its Qt parent and is built once per OnInit.
  menu_ = new QMenu(QStringLiteral("Menu MAN"), this);
  menu_->addAction(QStringLiteral("&Copiar"), this, [this] { Comando(cmd::kCopiarMAN); });
  menu_->addAction(QStringLiteral("&Exportar como .dat"), this,
                   [this] { Comando(cmd::kExportarMAN); });
  connect(tabla, &DisplayGrid::MouseDown, this,
          [this](int boton, int, int x, int y) { OnMouseDown(boton, x, y); });
}

void CMANDlg::OnMouseDown(int boton, int x, int y) {
  if (boton != DisplayGrid::kBotonDerecho) return;
  menu_->popup(mapToGlobal(QPoint(x, y)));
}

// The menu's owner is the main window: its commands reach the active view.
void CMANDlg::Comando(int id) {
  // Walks up from the dialog's parent to the first MdiFrame. When there is none, the command is
  // dropped.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* marco = qobject_cast<MdiFrame*>(w)) {
      marco->Commands().Execute(id);
      return;
    }
}

// Only the way the dialog ended is reported; d is not changed.
bool EjecutarMAN(QWidget* padre, DlgMAN& d) {
  CMANDlg dlg(d.modelo, padre);
  return dlg.Run() == kit::kIdOk;
}

void RegistrarMAN(FabricaDialogosQt& fabrica) { fabrica.Registrar<DlgMAN>(EjecutarMAN); }

}  // namespace vardo
