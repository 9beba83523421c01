/*
 * Presents a dockable pane that browses a copy of the document's model. From top to bottom it
 * stacks a chart selector, a small chart area (or a cascade control in its place), an object tree
 * and a property grid, with two draggable bars between them. The document pushes models through
 * EnlaceVisorObjetos, which forwards them only while the pane is shown; the pane copies each model
 * into modelo_, updates the tree in place, redraws the chart and refills the grid. Clicks in the
 * tree travel the other way: an item's text is matched to an object of the active document, which
 * is then selected there, and double clicks and context menus run registered commands. The chart
 * is recorded once into imagen_ and replayed on every paint.
 */
#include "app/qt/visor_objetos.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "app/core/charts/cascada_alimentacion.h"
#include "app/core/document/documento.h"
#include "app/core/document/ids_comandos.h"
#include "app/qt/menus_contexto.h"
#include "app/qt/ventana_principal.h"
#include "app/qt/vista.h"
#include "controls/cascade/vadizod.h"
#include "model/constantes.h"
#include "platform/qt/commands.h"
#include "platform/qt/displaygrid.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/recordedpicture.h"
#include "platform/qt/splitterbar.h"

namespace vardo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Turns the drawing area's pixel size into chart units through the logical dpi; for example, a
// 192-pixel width at 96 dpi becomes 192 * 2540 / 96 = 5080.
constexpr double kCentesimasPorPulgada = 2540.0;

// ---------------------------------------------------------------- icons

const QColor kRojo(190, 0, 0);
const QColor kAzul(0, 60, 210);
const QColor kNaranja(240, 130, 20);
const QColor kCeleste(60, 170, 240);
const QColor kGrisOscuro(70, 70, 70);

// The shaft runs from x 2 to 11 and the filled head from x 10 to its tip at 15, so the head covers
// the shaft's end at height y.
void Flecha(QPainter& p, double y, QColor c) {
  p.setPen(QPen(c, 2.0));
  p.drawLine(QPointF(2, y), QPointF(11, y));
  QPainterPath f;
  f.moveTo(15, y);
  f.lineTo(10, y - 3.5);
  f.lineTo(10, y + 3.5);
  f.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(f);
}

// Sets both pen and brush and leaves them on the painter, so later shapes inherit them unless they
// set their own.
void Circulo(QPainter& p, QPointF centro, double r, QColor borde, QColor relleno) {
  p.setPen(QPen(borde, 1.3));
  p.setBrush(relleno);
  p.drawEllipse(centro, r, r);
}

// Two exchanger ends joined by a line: the upper on the hot side.
void Cambiador(QPainter& p, QColor arriba, QColor abajo) {
  // The joining line is drawn before the circles, so the circles cover its two ends.
  p.setPen(QPen(kGrisOscuro, 1.2));
  p.drawLine(QPointF(8, 4), QPointF(8, 12));
  Circulo(p, QPointF(8, 4), 3.2, kRojo, arriba);
  Circulo(p, QPointF(8, 12), 3.2, kAzul, abajo);
}

// A folder with a small emblem drawn by `emblema`.
template <class F>
void Carpeta(QPainter& p, F emblema) {
  // The outline has a tab that rises to y 3 between x 6 and 7.5. The emblem is drawn after the
  // folder and on top of it, and it starts with the folder's pen and brush unless it sets its own.
  QPainterPath c;
  c.moveTo(1.5, 4.5);
  c.lineTo(6, 4.5);
  c.lineTo(7.5, 3);
  c.lineTo(14.5, 3);
  c.lineTo(14.5, 14.5);
  c.lineTo(1.5, 14.5);
  c.closeSubpath();
  p.setPen(QPen(QColor(150, 110, 20), 1.0));
  p.setBrush(QColor(250, 215, 100));
  p.drawPath(c);
  emblema();
}

// Two mirrored cubic curves run from the base up to a tip 11 * escala above it and back again; at
// escala 0.6 the flame is 6.6 pixels tall.
void Llama(QPainter& p, QPointF base, double escala) {
  QPainterPath l;
  l.moveTo(base.x(), base.y());
  l.cubicTo(base.x() - 5 * escala, base.y() - 3 * escala, base.x() - 1 * escala,
            base.y() - 7 * escala, base.x(), base.y() - 11 * escala);
  l.cubicTo(base.x() + 1 * escala, base.y() - 7 * escala, base.x() + 5 * escala,
            base.y() - 3 * escala, base.x(), base.y());
  p.setPen(QPen(kRojo, 1.0));
  p.setBrush(kNaranja);
  p.drawPath(l);
}

// Upside-down counterpart of Llama: the point is 11 * escala above the base, and the rounded
// bottom rests on the base.
void Gota(QPainter& p, QPointF base, double escala) {
  QPainterPath g;
  g.moveTo(base.x(), base.y() - 11 * escala);
  g.cubicTo(base.x() + 6 * escala, base.y() - 4 * escala, base.x() + 4 * escala, base.y(),
            base.x(), base.y());
  g.cubicTo(base.x() - 4 * escala, base.y(), base.x() - 6 * escala, base.y() - 4 * escala,
            base.x(), base.y() - 11 * escala);
  p.setPen(QPen(kAzul, 1.0));
  p.setBrush(kCeleste);
  p.drawPath(g);
}

// The ellipse spans x 2.5 to 13.5 around y 8, so the two white nodes sit on its left and right
// edges.
void Anillo(QPainter& p) {
  p.setPen(QPen(QColor(200, 0, 0), 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(2.5, 3.5, 11, 9));
  Circulo(p, QPointF(3, 8), 1.8, kGrisOscuro, Qt::white);
  Circulo(p, QPointF(13, 8), 1.8, kGrisOscuro, Qt::white);
}

// An open zigzag with nodes only at its two ends, unlike the closed ring drawn by Anillo.
void Senda(QPainter& p) {
  p.setPen(QPen(QColor(200, 0, 0), 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 5), QPointF(10, 11), QPointF(14, 3)}));
  Circulo(p, QPointF(2, 13), 1.8, kGrisOscuro, Qt::white);
  Circulo(p, QPointF(14, 3), 1.8, kGrisOscuro, Qt::white);
}

void Area(QPainter& p, QRectF r, QColor c) {
  p.setPen(QPen(kGrisOscuro, 1.0));
  p.setBrush(c);
  p.drawRect(r);
}

// An unknown index draws nothing and leaves a transparent icon. The three exchanger kinds differ
// only in their fills: plain, an orange top for a heater, and a light blue bottom for a cooler.
void DibujarIcono(QPainter& p, int indice) {
  switch (indice) {
    case kIconoCambiador: Cambiador(p, Qt::white, Qt::white); break;
    case kIconoFria: Flecha(p, 8, kAzul); break;
    case kIconoCaliente: Flecha(p, 8, kRojo); break;
    case kIconoCalentador: Cambiador(p, kNaranja, Qt::white); break;
    case kIconoRaizCorrientes:
      Carpeta(p, [&p] {
        p.setPen(QPen(kRojo, 1.6));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        p.setPen(QPen(kAzul, 1.6));
        p.drawLine(QPointF(4, 11.5), QPointF(12, 11.5));
      });
      break;
    case kIconoRaizCambiadores:
      Carpeta(p, [&p] { Circulo(p, QPointF(8, 9.5), 3.0, kGrisOscuro, Qt::white); });
      break;
    case kIconoEnfriador: Cambiador(p, Qt::white, kCeleste); break;
    case kIconoRaizAnillos:
      Carpeta(p, [&p] {
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 6.5, 8, 6));
      });
      break;
    case kIconoAnillo: Anillo(p); break;
    case kIconoSenda: Senda(p); break;
    case kIconoRaizAreas:
      Carpeta(p, [&p] {
        Area(p, QRectF(3.5, 7, 4, 4), QColor(80, 190, 80));
        Area(p, QRectF(8.5, 9, 4, 4), QColor(230, 90, 160));
      });
      break;
    case kIconoArea:
      Area(p, QRectF(1.5, 2.5, 8, 8), QColor(80, 190, 80));
      Area(p, QRectF(6.5, 5.5, 8, 8), QColor(230, 90, 160));
      break;
    case kIconoRaizServicios:
      Carpeta(p, [&p] {
        Llama(p, QPointF(6, 13.5), 0.6);
        Gota(p, QPointF(11, 13.5), 0.6);
      });
      break;
    case kIconoServicioCalefaccion: Llama(p, QPointF(8, 14.5), 1.15); break;
    case kIconoServicioRefrigeracion: Gota(p, QPointF(8, 14.5), 1.15); break;
    default: break;
  }
}

// The drawing area of the small chart: it paints the browser's layout.
class LienzoGrafica : public QFrame {
 public:
  // The white palette with auto-fill keeps the area white before the first paint and wherever the
  // chart draws nothing.
  LienzoGrafica(CVisorObjetosDlg* visor, QWidget* parent) : QFrame(parent), visor_(visor) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      // The inner block ends this painter before QFrame::paintEvent opens its own to draw the box
      // frame over the chart; Qt allows only one active painter on a widget at a time.
      QPainter p(this);
      p.fillRect(rect(), Qt::white);
      p.setRenderHint(QPainter::Antialiasing);
      visor_->PintarDibujo(p);
    }
    QFrame::paintEvent(e);
  }

 private:
  // Not owned here. The pane creates this canvas as its own child, and painting simply asks the
  // pane to replay its recorded image.
  CVisorObjetosDlg* visor_;
};

// A sunken horizontal line that serves as the visible handle of a divider bar.
QFrame* BarraDivisoria(QWidget* padre) {
  auto* f = new QFrame(padre);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

QIcon IconoVisor(int indice) {
  // Drawn once per kind: a tree of many thousand streams shares a few icons.
  // Kept for the life of the process, never destroyed after the application.
  static auto* hechos = new std::map<int, QIcon>;
  // An index of an unknown kind is cached too, as a blank icon.
  if (auto it = hechos->find(indice); it != hechos->end()) return it->second;
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DibujarIcono(p, indice);
  }
  // emplace returns an iterator to the new entry, and the icon is returned by value from that
  // entry.
  return hechos->emplace(indice, QIcon(pm)).first->second;
}

// ---------------------------------------------------------------- pane

CVisorObjetosDlg::CVisorObjetosDlg(CommandRegistry* registro, QWidget* parent)
    : QWidget(parent), registro_(registro) {
  setMinimumSize(60, 120);
  graficas_ = new QComboBox(this);
  graficas_->setObjectName(QStringLiteral("1059"));
  // The combo lists every entry of kGraficasVisor in order, and index 0 is the chart shown first.
  for (const char* t : kGraficasVisor) graficas_->addItem(QString::fromUtf8(t));
  graficas_->setCurrentIndex(0);

  dibujo_ = new LienzoGrafica(this, this);
  dibujo_->setObjectName(QStringLiteral("1014"));
  // The pane watches the canvas's resize events through eventFilter, so the chart is laid out
  // again for the new size.
  dibujo_->installEventFilter(this);
  cascada_ = new Vadizod(this);
  cascada_->setObjectName(QStringLiteral("1063"));
  // Hidden until the cascade chart is chosen; Redibujar switches between this control and the
  // canvas.
  cascada_->hide();
  barraGrafica_ = BarraDivisoria(this);

  arbol_ = new QTreeWidget(this);
  arbol_->setObjectName(QStringLiteral("1165"));
  arbol_->setHeaderHidden(true);
  arbol_->setColumnCount(1);
  arbol_->setRootIsDecorated(true);
  arbol_->setIconSize(QSize(16, 16));
  arbol_->setContextMenuPolicy(Qt::CustomContextMenu);
  barraArbol_ = BarraDivisoria(this);

  propiedades_ = new DisplayGrid(this);
  propiedades_->setObjectName(QStringLiteral("1077"));
  // Two columns: the fixed first column holds captions and the second holds values, left-aligned.
  propiedades_->SetCols(2);
  propiedades_->SetFixedRows(0);
  propiedades_->SetFixedCols(1);
  propiedades_->SetColWidth(0, 1750);
  propiedades_->SetColWidth(1, 2000);
  propiedades_->SetColAlignment(1, GridWidget::ColAlign::Left);
  // Even before any model arrives, the grid shows the empty property rows.
  Llenar(PropiedadesVacias());

  // The bars move the edges of the parts on their two sides.
  divisoriaGrafica_ = new CBarraDivisoria(CBarraDivisoria::Eje::Vertical, this);
  divisoriaGrafica_->Attach(barraGrafica_, kIdBarraGrafica);
  divisoriaGrafica_->SetMargenes(60, 30);
  // Both the canvas and the cascade control sit on the first side, so whichever one is showing
  // follows the bar.
  divisoriaGrafica_->AddPrimerLado(dibujo_);
  divisoriaGrafica_->AddPrimerLado(cascada_);
  divisoriaGrafica_->AddSegundoLado(arbol_);
  divisoriaArbol_ = new CBarraDivisoria(CBarraDivisoria::Eje::Vertical, this);
  divisoriaArbol_->Attach(barraArbol_, kIdBarraArbol);
  divisoriaArbol_->SetMargenes(30, 30);
  divisoriaArbol_->AddPrimerLado(arbol_);
  divisoriaArbol_->AddSegundoLado(propiedades_);
  auto trasMover = [this](int, int) {
    // After a drag, the heights are read back from the widgets. Colocar then lays everything out
    // again from those heights, so the other bar and the grid move to match.
    altoGrafica_ = (cascada_->isVisible() ? cascada_ : dibujo_)->height();
    altoArbol_ = arbol_->height();
    Colocar();
  };
  connect(divisoriaGrafica_, &CBarraDivisoria::Movida, this, trasMover);
  connect(divisoriaArbol_, &CBarraDivisoria::Movida, this, trasMover);

  // Picking another chart redraws it at once from the stored copy.
  connect(graficas_, &QComboBox::currentIndexChanged, this, [this](int) { Redibujar(); });
  connect(arbol_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { ClicElemento(item); });
  connect(arbol_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { DobleClicElemento(item); });
  connect(arbol_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ClicDerecho(arbol_->itemAt(pos)); });
  resize(240, 640);
  Colocar();
}

CVisorObjetosDlg::~CVisorObjetosDlg() {
  // The bars let the parts go before the parts go.
  delete divisoriaGrafica_;
  delete divisoriaArbol_;
}

// ---- layout

QSize CVisorObjetosDlg::sizeHint() const {
  // The combo's own width, plus 10 for the 5-pixel margins on each side.
  return {graficas_->sizeHint().width() + 10, 640};
}

void CVisorObjetosDlg::Colocar() {
  // Leaves a 5-pixel margin on every side; every part takes the full inner width, which is never
  // less than 10.
  const QRect c = rect().adjusted(5, 5, -5, -5);
  const int L = c.left();
  const int W = std::max(10, c.width());
  const int hCombo = graficas_->sizeHint().height();
  graficas_->setGeometry(L, c.top(), W, hCombo);
  constexpr int kBarra = 4;
  constexpr int kMinimo = 30;
  int y = c.top() + hCombo + 5;
  // The grid keeps at least kMinimo: the tree gives way first, then the chart.
  const int libre = std::max(0, c.bottom() + 1 - y - 2 * (kBarra + 2) - kMinimo);
  // Worked example: height 640, combo 20. Then y is 30 and c.bottom() + 1 is 635, so libre = 635 -
  // 30 - 12 - 30 = 563. With altoGrafica_ 200 and altoArbol_ 400, the tree is cut to 363 and the
  // grid gets exactly 30.
  const int altoGrafica = std::clamp(altoGrafica_, 0, libre);
  const int altoArbol = std::clamp(altoArbol_, 0, libre - altoGrafica);
  dibujo_->setGeometry(L, y, W, altoGrafica);
  // Both widgets get the same rectangle, so switching between them needs no new layout.
  cascada_->setGeometry(L, y, W, altoGrafica);
  y += altoGrafica + 1;
  barraGrafica_->setGeometry(L, y, W, kBarra);
  y += kBarra + 1;
  arbol_->setGeometry(L, y, W, altoArbol);
  y += altoArbol + 1;
  barraArbol_->setGeometry(L, y, W, kBarra);
  y += kBarra + 1;
  // The grid takes whatever remains, and its height never goes below zero.
  propiedades_->setGeometry(L, y, W, std::max(0, c.bottom() + 1 - y));
}

void CVisorObjetosDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Colocar();
}

bool CVisorObjetosDlg::eventFilter(QObject* watched, QEvent* event) {
  // A new size of the drawing area lays the chart out for it.
  if (watched == dibujo_ && event->type() == QEvent::Resize &&
      graficas_->currentIndex() != kGraficaVisorCascada && !modelo_.m_corrientes.empty())
    Redibujar();
  // The event is only observed and not consumed, so the canvas still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

// ---- chart

void CVisorObjetosDlg::Vaciar() {
  // Brings the pane back to its empty state: no tree, the canvas showing a reset chart with no
  // recorded image, and empty properties.
  arbol_->clear();
  cascada_->hide();
  dibujo_->show();
  grafica_.Inicializar("", 0, 0);
  imagen_.clear();
  dibujo_->update();
  Llenar(PropiedadesVacias());
}

void CVisorObjetosDlg::Redibujar() {
  // With no streams there is nothing to chart, so every part is emptied instead.
  if (modelo_.m_corrientes.empty()) {
    Vaciar();
    return;
  }
  const int indice = graficas_->currentIndex();
  // The cascade chart is drawn by its own control; the recorded image is dropped because the
  // canvas is hidden.
  if (indice == kGraficaVisorCascada) {
    LlenarCascada();
    imagen_.clear();
    dibujo_->hide();
    cascada_->show();
    return;
  }
  cascada_->hide();
  dibujo_->show();
  const double dpiX = dibujo_->logicalDpiX();
  const double dpiY = dibujo_->logicalDpiY();
  // The pixel size is converted to chart units separately for each axis, using that axis's logical
  // dpi.
  const auto ancho = static_cast<std::int32_t>(dibujo_->width() * kCentesimasPorPulgada / dpiX);
  const auto alto = static_cast<std::int32_t>(dibujo_->height() * kCentesimasPorPulgada / dpiY);
  // The builders work on the browser's copy and never ask.
  imagen_.clear();
  // The fourth argument is true when the active view selects a stream. If the builder fails,
  // imagen_ stays empty and the canvas shows only white.
  if (GraficaVisor(modelo_, grafica_, indice, TipoVista() == kSelCorriente, ancho, alto)) {
    // Drawing is recorded once at the canvas's dpi, so later paints replay items rather than
    // rebuilding the chart.
    MeasuringRecordingDc rec(dpiX);
    grafica_.Dibujar(rec, false);
    imagen_ = rec.Items();
  }
  dibujo_->update();
}

void CVisorObjetosDlg::PintarDibujo(QPainter& p) const {
  // Replays the recording on every paint; nothing is measured or built again here.
  QtDc dc(p);
  ReplayItems(imagen_, dc);
}

void CVisorObjetosDlg::LlenarCascada() {
  // The browser's copy, as the document last handed it over.
  cascada_->Vaciar();
  if (!modelo_.m_corrientes.empty()) {
    // Targets are computed on the copy before the boundaries are read from it.
    modelo_.CalcularObjetivos();
    for (const FronteraCascada& f : AlimentacionCascada(modelo_)) {
      // Only boundaries marked enviar are fed in. Each adds its temperature, then its heat if it
      // has one, then its cascade value, in that order.
      if (!f.enviar) continue;
      cascada_->AddTemp(f.T);
      if (f.conCalor) cascada_->AddH(f.calor);
      cascada_->AddHp(f.cascada);
    }
  }
  // The table and drawing are refreshed even for an empty model, so the control shows an emptied
  // state.
  cascada_->EscribirTabla();
  cascada_->Dibujar();
}

// ---- tree and grid

namespace {

// An item made to show e, touching only what differs (a change of text,
// icon or tip repaints and re-sorts nothing else).
void Ajustar(QTreeWidgetItem* item, const ElementoVisor& e, bool conAyuda) {
  const QString texto = Q(e.texto);
  if (item->text(0) != texto) item->setText(0, texto);
  // The icon kind is kept under Qt::UserRole, so an icon is replaced only when the kind changes,
  // and it comes from the shared cache.
  if (item->data(0, Qt::UserRole).toInt() != e.icono) {
    item->setData(0, Qt::UserRole, e.icono);
    item->setIcon(0, IconoVisor(e.icono));
  }
  // Only children carry tips; roots are always adjusted with conAyuda false.
  if (conAyuda) {
    const QString ayuda = Q(e.ayuda);
    if (item->toolTip(0) != ayuda) item->setToolTip(0, ayuda);
  }
}

QTreeWidgetItem* ItemNuevo(const ElementoVisor& e, bool conAyuda) {
  auto* item = new QTreeWidgetItem(QStringList(Q(e.texto)));
  // Stores the icon kind under the same role that Ajustar compares against.
  item->setData(0, Qt::UserRole, e.icono);
  item->setIcon(0, IconoVisor(e.icono));
  if (conAyuda) item->setToolTip(0, Q(e.ayuda));
  return item;
}

}  // namespace

void CVisorObjetosDlg::ActualizarArbol() {
  // The tree is brought to the model's list in place: items that still show
  // the same object stay (with their expanded state and the selection), and
  // a change costs what changed, not the whole list again.
  const std::vector<ElementoVisor> raices = ArbolVisor(modelo_);
  for (std::size_t i = 0; i < raices.size(); ++i) {
    const ElementoVisor& r = raices[i];
    // Roots are matched by position, not by text: the item at index i is reused and retitled for
    // the i-th root of the model.
    QTreeWidgetItem* raiz = static_cast<int>(i) < arbol_->topLevelItemCount()
                                ? arbol_->topLevelItem(static_cast<int>(i))
                                : nullptr;
    if (!raiz) {
      raiz = ItemNuevo(r, false);
      arbol_->addTopLevelItem(raiz);
    } else {
      Ajustar(raiz, r, false);
    }
    const int n = static_cast<int>(r.hijos.size());
    // Children are also matched by position. With 5 items and 3 wanted, the first 3 are retitled
    // and the last 2 are removed; with 3 items and 5 wanted, 2 are appended in a single
    // addChildren call.
    for (int k = 0; k < std::min(n, raiz->childCount()); ++k)
      Ajustar(raiz->child(k), r.hijos[static_cast<std::size_t>(k)], true);
    if (raiz->childCount() > n) {
      const QList<QTreeWidgetItem*> sobran = [&] {
        QList<QTreeWidgetItem*> l;
        while (raiz->childCount() > n) l.append(raiz->takeChild(raiz->childCount() - 1));
        return l;
      }();
      qDeleteAll(sobran);
    } else if (raiz->childCount() < n) {
      QList<QTreeWidgetItem*> nuevos;
      for (int k = raiz->childCount(); k < n; ++k)
        nuevos.append(ItemNuevo(r.hijos[static_cast<std::size_t>(k)], true));
      raiz->addChildren(nuevos);
    }
  }
  // Surplus roots are detached and deleted from the end, as the children are.
  while (arbol_->topLevelItemCount() > static_cast<int>(raices.size()))
    delete arbol_->takeTopLevelItem(arbol_->topLevelItemCount() - 1);
}

// Returns the first child whose text matches, under the first root with that text; roots
// themselves are never returned, and the result is null when nothing matches.
QTreeWidgetItem* CVisorObjetosDlg::Buscar(const QString& raiz, const QString& texto) const {
  for (int i = 0; i < arbol_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* r = arbol_->topLevelItem(i);
    if (r->text(0) != raiz) continue;
    for (int k = 0; k < r->childCount(); ++k)
      if (r->child(k)->text(0) == texto) return r->child(k);
  }
  return nullptr;
}

void CVisorObjetosDlg::Llenar(const FilasPropiedades& filas) {
  // Redraw stays off while the rows are written, so the grid repaints once after they are all set.
  propiedades_->SetRedraw(false);
  propiedades_->SetRows(static_cast<int>(filas.size()));
  for (std::size_t i = 0; i < filas.size(); ++i) {
    propiedades_->SetTextMatrix(static_cast<int>(i), 0, Q(filas[i].first));
    propiedades_->SetTextMatrix(static_cast<int>(i), 1, Q(filas[i].second));
  }
  // The widths are the least; the captions and values at the font in use may
  // need more.
  propiedades_->AjustarColumnasAlTexto();
  propiedades_->SetRedraw(true);
}

void CVisorObjetosDlg::MostrarPropiedades(const CDiagrama& fuente, int tipo, bool anilloMostrado) {
  // The cross-pinch heat recomputes targets: a scratch copy takes it.
  CDiagrama trabajo;
  CopiarModeloCompleto(trabajo, fuente);
  FilasPropiedades filas = PropiedadesSeleccion(trabajo, tipo, anilloMostrado);
  // An empty result falls back to the empty property rows, so the grid never shows zero rows.
  Llenar(filas.empty() ? PropiedadesVacias() : filas);
}

void CVisorObjetosDlg::MostrarPropiedades() {
  const CVardoDoc* doc = CVardoDoc::GetDocActivo();
  // Uses the active document's model when there is one, and otherwise the pane's own copy.
  MostrarPropiedades(doc ? doc->m_Diagrama : modelo_, TipoVista(), AnilloVista());
}

int CVisorObjetosDlg::TipoVista() const {
  const CVardoDoc* doc = CVardoDoc::GetDocActivo();
  // kSelNada when no document is active or its ports have no views.
  return doc && doc->Puertos().vistas ? doc->Puertos().vistas->TipoSeleccion() : kSelNada;
}

bool CVisorObjetosDlg::AnilloVista() const {
  CVardoView* v = CVardoView::GetVistaActiva();
  // True only when the active view shows the active document and its editor reports Superposicion.
  return v && v->GetDocument() == CVardoDoc::GetDocActivo() && v->Editor().Superposicion();
}

// ---- following the document and the view

void CVisorObjetosDlg::ActualizarModelo(const CDiagrama& modelo, bool conCorrientes) {
  // The copy is always taken; the tree and properties are refreshed only when conCorrientes is
  // true, and the chart is redrawn either way.
  CopiarModeloCompleto(modelo_, modelo);
  if (conCorrientes) {
    ActualizarArbol();
    MostrarPropiedades();
  }
  Redibujar();
}

void CVisorObjetosDlg::SeleccionarObjeto(const CDiagrama& modelo, int tipo, bool anilloMostrado) {
  // A loop search lists new loops: the tree takes them before it follows.
  bool otrosLazos = modelo.m_lazos.size() != modelo_.m_lazos.size();
  for (std::size_t k = 0; !otrosLazos && k < modelo.m_lazos.size(); ++k)
    otrosLazos = modelo.m_lazos[k].nodos != modelo_.m_lazos[k].nodos;
  CopiarModeloCompleto(modelo_, modelo);
  if (otrosLazos && !modelo_.m_corrientes.empty()) ActualizarArbol();
  std::string raiz, texto;
  if (ElementoDeSeleccion(modelo, tipo, anilloMostrado, raiz, texto)) {
    // If the tree has no such item, the current item is left unchanged.
    if (QTreeWidgetItem* item = Buscar(Q(raiz), Q(texto))) {
      arbol_->setCurrentItem(item);
      arbol_->scrollToItem(item);
    }
  }
  Redibujar();
  // The properties come from the passed model, not from the active document.
  MostrarPropiedades(modelo, tipo, anilloMostrado);
}

std::int32_t CVisorObjetosDlg::GetAreaSeleccionada() const {
  const QTreeWidgetItem* item = arbol_->currentItem();
  // -1 when nothing is selected or the selection is a root. Otherwise the text is resolved against
  // the active document's model, or the copy when no document is active.
  if (!item || !item->parent()) return -1;
  const CVardoDoc* doc = CVardoDoc::GetDocActivo();
  const ObjetoVisor o = IdentificarElemento(doc ? doc->m_Diagrama : modelo_, item->text(0).toStdString());
  return o.clase == ClaseObjetoVisor::Area ? o.indice : -1;
}

// ---- tree events

void CVisorObjetosDlg::ClicElemento(QTreeWidgetItem* item) {
  CVardoDoc* doc = CVardoDoc::GetDocActivo();
  CVardoView* vista = CVardoView::GetVistaActiva();
  // Acts only when the active view shows the active document, because the selection is made in
  // that document's model.
  if (!item || !doc || !vista || vista->GetDocument() != doc) return;
  CDiagrama& m = doc->m_Diagrama;
  // The text names an object of the current model, or nothing (a root, or
  // an item of a tree older than the model).
  const ObjetoVisor o = IdentificarElemento(m, item->text(0).toStdString());
  switch (o.clase) {
    case ClaseObjetoVisor::Corriente:
    case ClaseObjetoVisor::Servicio:
      vista->SetEstadoEdicion(kSelCorriente);
      // The exchanger selection is cleared only when the model has exchangers.
      if (m.GetNumCambiadores() > 0) m.DeseleccionarCambiador();
      m.LimpiarAnillos();
      vista->Editor().QuitarAnillo();
      // Services share the stream selection and are told apart by the kRefServicio offset added to
      // their index.
      m.SeleccionarCorriente(o.clase == ClaseObjetoVisor::Servicio ? kRefServicio + o.indice
                                                                    : o.indice);
      doc->UpdateAllViews();
      break;
    case ClaseObjetoVisor::Cambiador:
      vista->SetEstadoEdicion(kSelCambiador);
      m.DeseleccionarCorriente();
      m.LimpiarAnillos();
      vista->Editor().QuitarAnillo();
      m.SeleccionarCambiador(o.indice);
      doc->UpdateAllViews();
      break;
    case ClaseObjetoVisor::Area:
      vista->SetEstadoEdicion(kSelNada);
      m.DeseleccionarCorriente();
      m.LimpiarAnillos();
      if (m.GetNumCambiadores() > 0) m.DeseleccionarCambiador();
      doc->UpdateAllViews();
      break;
    case ClaseObjetoVisor::Anillo:
    case ClaseObjetoVisor::Senda:
      // The editor takes the loop's number counted from 1, while o.indice counts from 0.
      vista->Editor().MostrarAnilloEncontrado(o.indice + 1);
      doc->UpdateAllViews();
      break;
    case ClaseObjetoVisor::Ninguna:
      break;
  }
  // The copy is taken after the document changed, so the chart and properties reflect the new
  // selection. An area fills its rows directly because the model holds no area selection.
  CopiarModeloCompleto(modelo_, m);
  if (o.clase == ClaseObjetoVisor::Area)
    Llenar(PropiedadesArea(m, o.indice));
  else
    MostrarPropiedades();
  Redibujar();
}

void CVisorObjetosDlg::Ejecutar(int comando) {
  // Run once the tree's event is over, as the view runs what a click leaves.
  QPointer<CVisorObjetosDlg> yo(this);
  QTimer::singleShot(0, this, [yo, comando] {
    if (yo && yo->registro_) yo->registro_->Execute(comando);
  });
}

void CVisorObjetosDlg::DobleClicElemento(QTreeWidgetItem* item) {
  CVardoDoc* doc = CVardoDoc::GetDocActivo();
  if (!item || !doc) return;
  // Items whose text names nothing, including roots, run no command.
  switch (IdentificarElemento(doc->m_Diagrama, item->text(0).toStdString()).clase) {
    case ClaseObjetoVisor::Corriente: Ejecutar(cmd::kModificarCorriente); break;
    case ClaseObjetoVisor::Cambiador: Ejecutar(cmd::kModificarCambiador); break;
    case ClaseObjetoVisor::Area: Ejecutar(cmd::kSeleccionarArea); break;
    case ClaseObjetoVisor::Servicio: Ejecutar(cmd::kAnadirServicios); break;
    case ClaseObjetoVisor::Anillo:
    case ClaseObjetoVisor::Senda: Ejecutar(cmd::kAnadirAnillo); break;
    case ClaseObjetoVisor::Ninguna: break;
  }
}

void CVisorObjetosDlg::ClicDerecho(QTreeWidgetItem* item) {
  if (!item) return;
  // The item becomes current even when it is a root, though roots then stop here.
  arbol_->setCurrentItem(item);
  if (!item->parent() || !registro_) return;  // roots open nothing
  const std::string texto = item->text(0).toStdString();
  // The menu's commands act on the model's selection: the item's object
  // becomes the selection first.
  ClicElemento(item);
  const CVardoDoc* doc = CVardoDoc::GetDocActivo();
  if (!doc) return;
  // cual picks the slot in menus_ for the kind. Each menu is created the first time it is needed
  // and reused afterwards; a text that names nothing returns with the selection already made.
  int cual = -1;
  MenuContexto menu = MenuContexto::Corriente;
  switch (IdentificarElemento(doc->m_Diagrama, texto).clase) {
    case ClaseObjetoVisor::Corriente: cual = 0; menu = MenuContexto::Corriente; break;
    case ClaseObjetoVisor::Cambiador: cual = 1; menu = MenuContexto::Cambiador; break;
    case ClaseObjetoVisor::Servicio: cual = 2; menu = MenuContexto::Servicio; break;
    case ClaseObjetoVisor::Area: cual = 3; menu = MenuContexto::Areas; break;
    case ClaseObjetoVisor::Anillo:
    case ClaseObjetoVisor::Senda: cual = 4; menu = MenuContexto::Anillos; break;
    case ClaseObjetoVisor::Ninguna: return;
  }
  QMenu*& m = menus_[cual];
  if (!m) m = CrearMenuContexto(menu, *registro_, this);
  menuAbierto_ = m;
  // The menu opens near the tree's top-left corner (10, 10 in tree coordinates), not at the click;
  // menuAbierto_ records it.
  m->popup(arbol_->mapToGlobal(QPoint(10, 10)));
}

// ---------------------------------------------------------------- ports

EnlaceVisorObjetos::EnlaceVisorObjetos(CMainFrame& marco) : QObject(&marco), marco_(marco) {}

QWidget* EnlaceVisorObjetos::Crear() {
  // The pane is made only once; later calls return the same widget.
  if (!panel_) panel_ = new CVisorObjetosDlg(&marco_.Commands());
  return panel_;
}

bool EnlaceVisorObjetos::Visible() const {
  // Updates are dropped while the pane is hidden, so it keeps its older copy until the next call
  // after it is shown again.
  return panel_ && marco_.PanelVisible(cmd::kVerVisorObjetos);
}

void EnlaceVisorObjetos::ActualizarVisorObjetos(const CDiagrama& modelo, bool conCorrientes) {
  if (Visible()) panel_->ActualizarModelo(modelo, conCorrientes);
}

std::int32_t EnlaceVisorObjetos::GetAreaSeleccionada() const {
  // -1 until the pane has been created.
  return panel_ ? panel_->GetAreaSeleccionada() : -1;
}

void EnlaceVisorObjetos::SeleccionarObjeto(const CDiagrama& modelo, int tipo, bool anilloMostrado) {
  if (Visible()) panel_->SeleccionarObjeto(modelo, tipo, anilloMostrado);
}

EnlaceVisorObjetos* RegistrarVisorObjetos(CMainFrame& marco, PuertosDocumento& puertos) {
  // The link is a child of the frame, which therefore owns it. It is registered as the panel's
  // factory and port, and stored in the document ports so documents can reach the pane.
  auto* enlace = new EnlaceVisorObjetos(marco);
  CMainFrame::Panel p;
  p.comando = cmd::kVerVisorObjetos;
  p.titulo = QStringLiteral("Visor de Objetos");
  p.lado = Qt::LeftDockWidgetArea;
  p.crear = [enlace] { return enlace->Crear(); };
  p.puerto = enlace;
  marco.RegistrarPanel(p);
  puertos.visor = enlace;
  return enlace;
}

}  // namespace vardo
