#include "platform/qt/qt_dc.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace vardo {
namespace {

constexpr double kMmPorPulgada = 25.4;
constexpr double kUnidadesPorPulgada = kMmPorPulgada * 100.0;  // 0.01 mm units in an inch
constexpr double kDpiPantalla = 96.0;               // the screen the dash lengths are made for
constexpr std::int32_t kAlturaDefecto = 360;  // cell height used for a font of height 0
// Device x, in pixels, within which a 64th of a pixel fits an int.
constexpr double kMaxXGlifos = 1 << 24;

QColor Color(Rgb c) { return QColor(RgbRed(c), RgbGreen(c), RgbBlue(c)); }

Qt::PenStyle Estilo(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Null: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

double DpiX(const QPainter& p) { return p.device() ? p.device()->logicalDpiX() : 96.0; }
double DpiY(const QPainter& p) { return p.device() ? p.device()->logicalDpiY() : 96.0; }

// Widths of texts already shaped, in device pixels, by device resolution,
// scale, font record and text. A picture's layout measures each label and
// its painting draws it on a white box of the same width: with the widths
// kept, every layout after the first and every painting shape a label once
// (to draw it) instead of again to measure it. Bounded: emptied when it
// passes what a very large picture needs.
constexpr std::size_t kMaxAnchos = 1'000'000;

struct Anchos {
  // By device resolution, scale and font record: the widths by text and the
  // table of the characters numbers are written with.
  std::unordered_map<std::string, QtDc::Fuente> porFuente;
  std::size_t total = 0;
};

Anchos& AnchosGuardados() {
  static Anchos a;
  return a;
}

std::string ClaveFuente(double dpiX, double dpiY, double sy, const LogFont& f) {
  std::string k;
  const double reales[] = {dpiX, dpiY, sy};
  const std::int32_t enteros[] = {f.height, f.width, f.escapement, f.orientation, f.weight};
  const std::uint8_t bytes[] = {f.italic,       f.underline,     f.strikeOut, f.charSet,
                                f.outPrecision, f.clipPrecision, f.quality,   f.pitchAndFamily};
  k.append(reinterpret_cast<const char*>(reales), sizeof reales);
  k.append(reinterpret_cast<const char*>(enteros), sizeof enteros);
  k.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  k.append(f.faceName);
  return k;
}

// The glyphs and positions a text shapes to, when it shapes to one run of
// one font.
struct Formas {
  QList<quint32> glifos;
  QList<QPointF> posiciones;
  QRawFont fuente;
};

bool Formar(const QString& texto, const QFont& f, const QPaintDevice* dispositivo, Formas& out) {
  QTextLayout l(texto, f, dispositivo);
  l.beginLayout();
  l.createLine();
  l.endLayout();
  const QList<QGlyphRun> tramos = l.glyphRuns();
  if (tramos.size() != 1) return false;
  out.glifos = tramos[0].glyphIndexes();
  out.posiciones = tramos[0].positions();
  out.fuente = tramos[0].rawFont();
  return out.fuente.isValid() && out.glifos.size() == texto.size() &&
         out.posiciones.size() == texto.size();
}

}  // namespace

void QtDc::TablaTexto::Hacer(const QFont& f, const QPaintDevice* dispositivo) {
  hecha = true;
  indice.fill(-1);
  for (bool& u : usable) u = false;
  for (auto& fila : par) fila.fill(false);
  const QFontMetricsF fm(f, dispositivo);
  ascenso = fm.ascent();
  alto = fm.ascent() + fm.descent();
  double base = 0;
  Formas formas;
  for (std::size_t k = 0; k < kCaracteres.size(); ++k) {
    const char c = kCaracteres[k];
    indice[static_cast<unsigned char>(c)] = static_cast<std::int8_t>(k);
    const QString s(QChar::fromLatin1(c));
    // One glyph of the font itself, at the start of the line.
    if (!fm.inFont(QChar::fromLatin1(c)) || !Formar(s, f, dispositivo, formas)) continue;
    if (formas.posiciones[0].x() != 0) continue;
    if (!fuente.isValid()) {
      fuente = formas.fuente;
      base = formas.posiciones[0].y();
    } else if (formas.fuente != fuente || formas.posiciones[0].y() != base) {
      continue;
    }
    avance[k] = fm.horizontalAdvance(s);
    glifo[k] = formas.glifos[0];
    usable[k] = true;
  }
  // A pair of characters is taken as the sum of the two when it measures as
  // much and shapes to the same two glyphs side by side: no kerning, no
  // ligature, no substitution between them.
  for (std::size_t a = 0; a < kCaracteres.size(); ++a) {
    if (!usable[a]) continue;
    for (std::size_t b = 0; b < kCaracteres.size(); ++b) {
      if (!usable[b]) continue;
      const QString s = QString::fromLatin1(std::string{kCaracteres[a], kCaracteres[b]});
      par[a][b] = fm.horizontalAdvance(s) == avance[a] + avance[b] &&
                  Formar(s, f, dispositivo, formas) && formas.fuente == fuente &&
                  formas.glifos[0] == glifo[a] && formas.glifos[1] == glifo[b] &&
                  formas.posiciones[0].x() == 0 && formas.posiciones[0].y() == base &&
                  formas.posiciones[1].x() == avance[a] && formas.posiciones[1].y() == base;
    }
  }
}

bool QtDc::TablaTexto::Ancho(std::string_view texto, double& ancho) const {
  double w = 0;
  int antes = -1;
  for (const char c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    const int k = u < indice.size() ? indice[u] : -1;
    if (k < 0 || !usable[k] || (antes >= 0 && !par[antes][k])) return false;
    // Each advance is a whole number of 64ths of a pixel: the sum is exact,
    // as Qt's own sum of the same advances is.
    w += avance[k];
    antes = k;
  }
  ancho = w;
  return true;
}

QtDc::QtDc(QPainter& painter, QPointF origin, double zoom)
    : QtDc(painter, origin, DpiX(painter) / kUnidadesPorPulgada * zoom,
           DpiY(painter) / kUnidadesPorPulgada * zoom) {}

QtDc::QtDc(QPainter& painter, QPointF origin, double sx, double sy)
    : painter_(painter), origin_(origin), sx_(sx > 0 ? sx : 1.0), sy_(sy > 0 ? sy : 1.0) {}

QPointF QtDc::ToDevice(double x, double y) const {
  return {origin_.x() + x * sx_, origin_.y() - y * sy_};
}

Point QtDc::ToLogical(QPointF device) const {
  return {TruncCoord(std::round((device.x() - origin_.x()) / sx_)),
          TruncCoord(std::round(-(device.y() - origin_.y()) / sy_))};
}

QRectF QtDc::DeviceRect(const Rect& r) const {
  return QRectF(ToDevice(r.left, r.top), ToDevice(r.right, r.bottom)).normalized();
}

QFont QtDc::MakeFont(const LogFont& lf) const {
  if (fontCached_ && cachedRecord_ == lf) return cachedFont_;
  QString face = QString::fromStdString(lf.faceName);
  if (face.isEmpty()) face = QStringLiteral("Arial");
  if (!QFontDatabase::hasFamily(face) && face.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
    face = QStringLiteral("Liberation Sans");
  QFont f(face);
  f.setStyleStrategy(QFont::PreferQuality);
  f.setWeight(static_cast<QFont::Weight>(lf.weight <= 0 ? 400 : std::clamp(lf.weight, 1, 1000)));
  f.setItalic(lf.italic != 0);
  f.setUnderline(lf.underline != 0);
  f.setStrikeOut(lf.strikeOut != 0);

  // Em size in device pixels. A cell height is turned into an em through
  // the family's own cell-to-em ratio.
  double em = 0;
  if (lf.height < 0) {
    em = -static_cast<double>(lf.height) * sy_;
  } else {
    const double celda = (lf.height == 0 ? kAlturaDefecto : lf.height) * sy_;
    QFont ref(f);
    ref.setPixelSize(1000);
    const QFontMetricsF fm(ref, painter_.device());
    const double ratio = (fm.ascent() + fm.descent()) / 1000.0;
    em = celda / (ratio > 0 ? ratio : 1.0);
  }
  // Point sizes are taken at the device's resolution.
  f.setPointSizeF(std::max(em, 0.01) * 72.0 / DpiY(painter_));
  cachedRecord_ = lf;
  cachedFont_ = f;
  fontCached_ = true;
  fuente_ = nullptr;
  return f;
}

void QtDc::ApplyPen() {
  const Pen& p = CurrentPen();
  QPen pen(Color(p.color));
  pen.setStyle(Estilo(p.style));
  // Width 0 is one device pixel; a logical width is at least one pixel too.
  const double ancho = p.width <= 0 ? 0.0 : std::max(1.0, p.width * sx_);
  pen.setWidthF(ancho);
  // Qt measures dashes in pen widths, which for a thin pen are device
  // pixels: on a 1200-dpi printer they would be too short to see and the
  // line would look solid. Each dash and gap is at least as long as on a
  // 96-dpi screen at this scale, in logical units.
  const double pixelPantalla = kUnidadesPorPulgada / kDpiPantalla * sx_;
  const double anchoDispositivo = std::max(1.0, ancho);
  if (p.style != PenStyle::Solid && p.style != PenStyle::Null && pixelPantalla > anchoDispositivo) {
    QList<qreal> trazos = pen.dashPattern();
    for (qreal& t : trazos) t *= pixelPantalla / anchoDispositivo;
    pen.setDashPattern(trazos);
  }
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
}

void QtDc::ApplyBrush() {
  painter_.setBrush(CurrentBrush() == Brush::Hollow ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
}

void QtDc::LineTo(std::int32_t x, std::int32_t y) {
  const Point from = CurrentPosition();
  pos_ = {x, y};
  if (!painter_.isActive()) return;
  ApplyPen();
  painter_.drawLine(ToDevice(from.x, from.y), ToDevice(x, y));
}

void QtDc::Polyline(const std::vector<Point>& points) {
  if (!painter_.isActive() || points.size() < 2) return;
  ApplyPen();
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) poly << ToDevice(p.x, p.y);
  painter_.drawPolyline(poly);
}

void QtDc::Rectangle(const Rect& r) {
  if (!painter_.isActive()) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(DeviceRect(r));
}

void QtDc::Ellipse(const Rect& r) {
  if (!painter_.isActive()) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(DeviceRect(r));
}

QtDc::Fuente& QtDc::FuenteActual(const QFont& f) const {
  if (!fuente_) {
    fuente_ = &AnchosGuardados().porFuente[ClaveFuente(DpiX(painter_), DpiY(painter_), sy_, CurrentFont())];
    if (!fuente_->tabla.hecha) fuente_->tabla.Hacer(f, painter_.device());
  }
  return *fuente_;
}

bool QtDc::GlifosDirectos(const Fuente& fuente) const {
  // Raster devices only, unturned, with no line through or under the text,
  // and with the painter's own font on the glyphs of the table: the printer,
  // the SVG writer and the metafile keep receiving texts.
  const LogFont& lf = CurrentFont();
  if (lf.escapement != 0 || lf.underline || lf.strikeOut) return false;
  const QPaintEngine* motor = painter_.paintEngine();
  if (!motor || motor->type() != QPaintEngine::Raster) return false;
  // A shift of whole pixels at most, as on a widget: glyphs land where
  // drawing the text puts them.
  const QTransform t = painter_.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
    return false;
  if (painter_.backgroundMode() != Qt::TransparentMode) return false;
  if (directoHecho_ != &fuente) {
    painter_.save();
    painter_.setFont(cachedFont_);
    directo_ = QRawFont::fromFont(painter_.font()) == fuente.tabla.fuente;
    painter_.restore();
    directoHecho_ = &fuente;
  }
  return directo_;
}

void QtDc::TextOut(std::int32_t x, std::int32_t y, const std::string& utf8) {
  if (!painter_.isActive() || utf8.empty()) return;
  const QFont f = MakeFont(CurrentFont());
  Fuente& fuente = FuenteActual(f);
  const TablaTexto& tabla = fuente.tabla;
  double ancho = 0;
  const QPointF p = ToDevice(x, y);
  if (std::abs(p.x()) < kMaxXGlifos && tabla.Ancho(utf8, ancho) && GlifosDirectos(fuente)) {
    // The glyphs and advances the text shapes to, from the table: the same
    // pixels as drawing the text, without shaping it again.
    QList<quint32> glifos;
    QList<QPointF> posiciones;
    glifos.reserve(static_cast<qsizetype>(utf8.size()));
    posiciones.reserve(static_cast<qsizetype>(utf8.size()));
    double avance = 0;
    for (const char c : utf8) {
      const int k = tabla.indice[static_cast<unsigned char>(c)];
      glifos.append(tabla.glifo[k]);
      posiciones.append(QPointF(avance, 0));
      avance += tabla.avance[k];
    }
    QGlyphRun tramo;
    tramo.setRawFont(tabla.fuente);
    tramo.setGlyphIndexes(glifos);
    tramo.setPositions(posiciones);
    painter_.save();
    painter_.fillRect(QRectF(p, QSizeF(ancho, tabla.alto)), Qt::white);
    painter_.setPen(Color(CurrentTextColor()));
    // Drawing a text starts it at its x cut to a 64th of a pixel towards 0,
    // and places each glyph from there; a glyph run cuts each position
    // instead, which left of 0 would move the glyphs by a 64th.
    const double x64 = static_cast<int>(p.x() * 64.0) / 64.0;
    painter_.drawGlyphRun(QPointF(x64, p.y() + tabla.ascenso), tramo);
    painter_.restore();
    return;
  }
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetricsF fm(f, painter_.device());
  const QSizeF celda(Ancho(fuente, fm, text, utf8), fm.ascent() + fm.descent());

  painter_.save();
  QPointF q = p;
  const int esc = CurrentFont().escapement;
  if (esc != 0) {
    // Escapement turns the text counter-clockwise about its reference point.
    painter_.translate(q);
    painter_.rotate(-esc / 10.0);
    q = {0, 0};
  }
  painter_.fillRect(QRectF(q, celda), Qt::white);
  painter_.setFont(f);
  painter_.setPen(Color(CurrentTextColor()));
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.drawText(QPointF(q.x(), q.y() + fm.ascent()), text);
  painter_.restore();
}

double QtDc::Ancho(Fuente& fuente, const QFontMetricsF& fm, const QString& text,
                   std::string_view utf8) const {
  if (double w = 0; fuente.tabla.Ancho(utf8, w)) return w;
  Anchos& a = AnchosGuardados();
  if (auto it = fuente.anchos.constFind(text); it != fuente.anchos.cend()) return *it;
  const double w = fm.horizontalAdvance(text);
  if (a.total >= kMaxAnchos) {
    // Emptied, not removed: each font's list stays where the devices point.
    for (auto& [clave, lista] : a.porFuente) lista.anchos.clear();
    a.total = 0;
  }
  fuente.anchos.insert(text, w);
  ++a.total;
  return w;
}

Point QtDc::TextExtent(const std::string& utf8) {
  if (!painter_.isActive()) return DcStateBase::TextExtent(utf8);
  const QFont f = MakeFont(CurrentFont());
  Fuente& fuente = FuenteActual(f);
  const TablaTexto& tabla = fuente.tabla;
  if (double w = 0; tabla.Ancho(utf8, w))
    return {TruncCoord(std::round(w / sx_)), TruncCoord(std::round(tabla.alto / sy_))};
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetricsF fm(f, painter_.device());
  return {TruncCoord(std::round(Ancho(fuente, fm, text, utf8) / sx_)),
          TruncCoord(std::round((fm.ascent() + fm.descent()) / sy_))};
}

}  // namespace vardo
