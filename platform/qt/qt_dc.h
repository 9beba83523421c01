// QPainter back end of Dc: the view on screen, images and printers.
//
// Logical units are 0.01 mm with y upwards. Every coordinate is mapped here,
// not through a mirrored painter transform, so text stays upright: a logical
// point (x, y) lands on the device at (origin.x + x * sx, origin.y - y * sy),
// sx and sy being device pixels per 0.01 mm (the device's logical resolution
// times a zoom). Texts take their top-left corner as reference and are drawn
// on an opaque white cell in the selected text colour. A font height follows
// the record's rule: negative = character height, positive = cell height;
// Liberation Sans stands in for Arial where Arial is not installed.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <array>
#include <string_view>

#include "platform/core/dc.h"

class QPainter;

namespace vardo {

class QtDc : public DcStateBase {
 public:
  // Draws through a painter already active on a widget, an image or a
  // printer. origin: device position of the logical origin; zoom scales the
  // device's own resolution.
  explicit QtDc(QPainter& painter, QPointF origin = {}, double zoom = 1.0);
  // Draws with an explicit scale (device pixels per 0.01 mm on each axis).
  QtDc(QPainter& painter, QPointF origin, double sx, double sy);

  void LineTo(std::int32_t x, std::int32_t y) override;
  void Polyline(const std::vector<Point>& points) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& r) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& utf8) override;
  Point TextExtent(const std::string& utf8) override;

  // The mapping, for hit tests and layout in device terms.
  QPointF ToDevice(double x, double y) const;
  Point ToLogical(QPointF device) const;
  double ScaleX() const { return sx_; }
  double ScaleY() const { return sy_; }

  // The Qt font a font record gives on this device.
  QFont MakeFont(const LogFont& font) const;

  // The characters numbers and stream labels are written with, measured one
  // by one for a font on a device: a text of them is as wide as the sum of
  // its characters' advances wherever each pair of neighbours was found to
  // shape to its two glyphs side by side, as wide as the pair measures.
  // Such a text is measured without shaping, and on a raster device drawn
  // from the same glyphs; any other text is shaped as before.
  struct TablaTexto {
    static constexpr std::string_view kCaracteres = "0123456789.+-eERC";
    static constexpr std::size_t kN = kCaracteres.size();
    bool hecha = false;
    std::array<std::int8_t, 128> indice{};  // by character; -1: not in the table
    std::array<bool, kN> usable{};          // one glyph of the font itself
    std::array<double, kN> avance{};        // device pixels, as measured alone
    std::array<quint32, kN> glifo{};
    std::array<std::array<bool, kN>, kN> par{};  // the pair measures as its two
    QRawFont fuente;
    double ascenso = 0;
    double alto = 0;  // ascent + descent

    void Hacer(const QFont& f, const QPaintDevice* dispositivo);
    // The width of a text wholly of the table's characters, exactly what
    // shaping it measures; false for any other text.
    bool Ancho(std::string_view texto, double& ancho) const;
  };
  // What is kept per device resolution, scale and font record.
  struct Fuente {
    QHash<QString, double> anchos;  // texts shaped once
    TablaTexto tabla;
  };
  // The table of the current font on this device.
  const TablaTexto& Tabla() const { return FuenteActual(MakeFont(CurrentFont())).tabla; }
  // Whether texts of the table are drawn here, at the current font, from its
  // glyphs: on raster devices only.
  bool DibujaGlifos() const { return GlifosDirectos(FuenteActual(MakeFont(CurrentFont()))); }

 private:
  void ApplyPen();
  void ApplyBrush();
  QRectF DeviceRect(const Rect& r) const;
  // A text's width in device pixels at the current font (fm), from the
  // table or shaped once per device, scale, font and text in the program's run.
  double Ancho(Fuente& fuente, const QFontMetricsF& fm, const QString& text,
               std::string_view utf8) const;
  Fuente& FuenteActual(const QFont& f) const;
  // Whether texts of the table are drawn here from its glyphs.
  bool GlifosDirectos(const Fuente& fuente) const;

  QPainter& painter_;
  // The last font made, kept because texts come in runs of one font.
  mutable bool fontCached_ = false;
  mutable LogFont cachedRecord_;
  mutable QFont cachedFont_;
  // What is kept of that font on this device (see Ancho and TablaTexto).
  mutable Fuente* fuente_ = nullptr;
  mutable const Fuente* directoHecho_ = nullptr;
  mutable bool directo_ = false;
  QPointF origin_;
  double sx_ = 1.0;
  double sy_ = 1.0;
};

}  // namespace vardo
