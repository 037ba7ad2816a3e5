#include "PagePdf.h"

#include "store/KelvaroError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <hpdf.h>
#include <map>
#include <optional>

namespace PagePdf {

namespace {

// The letters of bytes 0x80 to 0x9f in the standard faces' encoding (Windows-1252); the rest of
// its printable bytes are those of Latin-1. A zero marks a byte without a letter.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char16_t minusSign = 0x2212;

// The byte of `c` in the standard faces' encoding, or 0 when it has none.
char byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff))
        return char(u);
    if (u == 0)
        return 0;
    // The minus sign the charts write: as a hyphen it reads the same and copies as a number.
    if (u == minusSign)
        return '-';
    const auto at = std::find(upperControls.begin(), upperControls.end(), u);
    return at == upperControls.end() ? 0 : char(0x80 + (at - upperControls.begin()));
}

// `text` in that encoding; a letter it lacks becomes `missing`, or ends it empty when 0.
QByteArray encoded(const QString &text, char missing = 0)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char b = byteOf(text.at(i));
        if (!b && !missing)
            return {};
        bytes[i] = b ? b : missing;
    }
    return bytes;
}

const char *faceName(const QFont &font)
{
    if (font.bold())
        return font.italic() ? "Helvetica-BoldOblique" : "Helvetica-Bold";
    return font.italic() ? "Helvetica-Oblique" : "Helvetica";
}

class Writer
{
public:
    explicit Writer(const Document &document);
    ~Writer() { HPDF_Free(m_pdf); }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    QByteArray run();

private:
    static void HPDF_STDCALL failed(HPDF_STATUS error, HPDF_STATUS detail, void *writer);
    void check() const;
    // A page pixel's place in points, from the page's lower left corner.
    HPDF_REAL x(qreal px) const { return HPDF_REAL(m_left + px * m_scale); }
    HPDF_REAL y(qreal px) const { return HPDF_REAL(m_top - px * m_scale); }
    HPDF_REAL length(qreal px) const { return HPDF_REAL(px * m_scale); }
    qreal pointsOf(const QFont &font) const;
    void fill(const QColor &color);
    void stroke(const QColor &color);

    void addPage(const Drawing &page);
    void fills(const Drawing &page);
    void lines(const Drawing &page);
    void dots(const Drawing &page);
    void texts(const Drawing &page);

    const Document &m_document;
    HPDF_Doc m_pdf = nullptr;
    HPDF_Page m_page = nullptr;
    HPDF_STATUS m_error = HPDF_OK;
    HPDF_STATUS m_detail = HPDF_OK;
    qreal m_scale;
    qreal m_left = 0;
    qreal m_top = 0;
};

Writer::Writer(const Document &document)
    : m_document(document), m_pdf(HPDF_New(&Writer::failed, this)), m_scale(72 / document.dpi)
{
    if (!m_pdf)
        throw KelvaroError(QStringLiteral("The PDF writer could not be started: out of memory."));
}

void HPDF_STDCALL Writer::failed(HPDF_STATUS error, HPDF_STATUS detail, void *writer)
{
    // The first failure is the one to name; what fails after it follows from it.
    auto *self = static_cast<Writer *>(writer);
    if (self->m_error == HPDF_OK) {
        self->m_error = error;
        self->m_detail = detail;
    }
}

void Writer::check() const
{
    if (m_error != HPDF_OK)
        throw KelvaroError(QStringLiteral("The PDF could not be written (PDF writer error 0x%1, "
                                          "detail %2).")
                               .arg(QString::number(m_error, 16))
                               .arg(m_detail));
}

qreal Writer::pointsOf(const QFont &font) const
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * m_scale;
}

void Writer::fill(const QColor &color)
{
    HPDF_Page_SetRGBFill(m_page, HPDF_REAL(color.redF()), HPDF_REAL(color.greenF()),
                         HPDF_REAL(color.blueF()));
}

void Writer::stroke(const QColor &color)
{
    HPDF_Page_SetRGBStroke(m_page, HPDF_REAL(color.redF()), HPDF_REAL(color.greenF()),
                           HPDF_REAL(color.blueF()));
}

QByteArray Writer::run()
{
    HPDF_SetInfoAttr(m_pdf, HPDF_INFO_TITLE, encoded(m_document.title, '?').constData());
    HPDF_SetInfoAttr(m_pdf, HPDF_INFO_CREATOR, encoded(m_document.creator, '?').constData());
    const QRectF full = m_document.layout.fullRect(QPageLayout::Point);
    const QRectF paint = m_document.layout.paintRect(QPageLayout::Point);
    m_left = paint.left();
    m_top = full.height() - paint.top();
    for (const Drawing &page : m_document.pages) {
        m_page = HPDF_AddPage(m_pdf);
        HPDF_Page_SetWidth(m_page, HPDF_REAL(full.width()));
        HPDF_Page_SetHeight(m_page, HPDF_REAL(full.height()));
        addPage(page);
        check();
    }
    HPDF_SaveToStream(m_pdf);
    check();
    QByteArray pdf(qsizetype(HPDF_GetStreamSize(m_pdf)), Qt::Uninitialized);
    auto size = HPDF_UINT32(pdf.size());
    HPDF_ReadFromStream(m_pdf, reinterpret_cast<HPDF_BYTE *>(pdf.data()), &size);
    check();
    pdf.truncate(qsizetype(size));
    return pdf;
}

void Writer::addPage(const Drawing &page)
{
    fills(page);
    lines(page);
    dots(page);
    texts(page);
}

void Writer::fills(const Drawing &page)
{
    std::map<QRgb, QVector<QRectF>> byColor;
    for (const Drawing::Fill &f : page.fills)
        byColor[f.color.rgb()] << f.rect;
    for (const auto &[color, rects] : byColor) {
        fill(QColor(color));
        for (const QRectF &r : rects)
            HPDF_Page_Rectangle(m_page, x(r.left()), y(r.bottom()), length(r.width()),
                                length(r.height()));
        HPDF_Page_Fill(m_page);
    }
}

void Writer::lines(const Drawing &page)
{
    std::map<std::tuple<QRgb, qreal, int>, QVector<QLineF>> byPen;
    for (const Drawing::Line &line : page.lines)
        byPen[{line.color.rgb(), line.width, int(line.style)}] << line.line;
    for (const auto &[pen, group] : byPen) {
        const auto &[color, width, style] = pen;
        stroke(QColor(color));
        const HPDF_REAL points = length(width);
        HPDF_Page_SetLineWidth(m_page, points);
        // A dash of four widths and a gap of two, as on the screen.
        const auto unit = HPDF_UINT16(std::max(1L, std::lround(points)));
        const std::array<HPDF_UINT16, 2> dash = {HPDF_UINT16(4 * unit), HPDF_UINT16(2 * unit)};
        HPDF_Page_SetDash(m_page, style == Qt::SolidLine ? nullptr : dash.data(),
                          style == Qt::SolidLine ? 0 : 2, 0);
        for (const QLineF &l : group) {
            HPDF_Page_MoveTo(m_page, x(l.x1()), y(l.y1()));
            HPDF_Page_LineTo(m_page, x(l.x2()), y(l.y2()));
        }
        HPDF_Page_Stroke(m_page);
    }
}

void Writer::dots(const Drawing &page)
{
    for (const Drawing::Dot &dot : page.dots) {
        fill(dot.color);
        stroke(dot.color.darker(130));
        HPDF_Page_SetLineWidth(m_page, length(dot.radius / 4));
        HPDF_Page_Circle(m_page, x(dot.centre.x()), y(dot.centre.y()), length(dot.radius));
        HPDF_Page_FillStroke(m_page);
    }
}

void Writer::texts(const Drawing &page)
{
    if (page.texts.isEmpty())
        return;
    QVector<HPDF_Font> faces;
    for (const QFont &font : page.fonts)
        faces << HPDF_GetFont(m_pdf, faceName(font), "WinAnsiEncoding");
    // Each font's size is the one at which our face takes the width the layout measured: the
    // layout's font engine rounds a size to whole pixels. Below zero: not known yet.
    QVector<qreal> sizes(page.fonts.size(), -1);
    HPDF_Page_BeginText(m_page);
    int font = -1;
    std::optional<QRgb> color;
    HPDF_REAL stretch = 100;
    const auto show = [&](const Drawing::Text &text, bool upright) {
        const QByteArray bytes = encoded(text.text, '?');
        if (bytes.trimmed().isEmpty())
            return;
        const HPDF_TextWidth natural = HPDF_Font_TextWidth(
            faces.at(text.font), reinterpret_cast<const HPDF_BYTE *>(bytes.data()),
            HPDF_UINT(bytes.size()));
        const qreal measured = length(upright ? text.box.width() : text.box.height());
        const qreal nominal = pointsOf(page.fonts.at(text.font));
        qreal &size = sizes[text.font];
        if (size < 0) {
            const qreal fitted = natural.width ? measured * 1000 / natural.width : nominal;
            size = std::abs(fitted / nominal - 1) < 0.05 ? fitted : nominal;
        }
        if (text.font != font) {
            font = text.font;
            HPDF_Page_SetFontAndSize(m_page, faces.at(font), HPDF_REAL(size));
        }
        if (text.color.rgb() != color) {
            color = text.color.rgb();
            fill(text.color);
        }
        // Stretched to the width it was measured at, should the layout's face not be of our
        // face's widths. A figure whose minus became a hyphen keeps its digits where they were
        // measured instead.
        const qreal width = natural.width * size / 1000;
        const bool hyphened = text.text.contains(QChar(minusSign));
        qreal wanted = natural.width && !hyphened ? 100 * measured / width : 100;
        wanted = std::abs(wanted - 100) > 0.5 ? std::clamp(wanted, 50.0, 200.0) : 100;
        if (HPDF_REAL(wanted) != stretch) {
            stretch = HPDF_REAL(wanted);
            HPDF_Page_SetHorizontalScalling(m_page, stretch);
        }
        const qreal indent = hyphened ? std::max(0.0, measured - width) : 0;
        if (upright) {
            HPDF_Page_TextOut(m_page, HPDF_REAL(x(text.box.left()) + indent),
                              y(text.box.top() + text.baseline), bytes.constData());
        } else {
            // Turned a quarter left: it reads upwards from the foot of its box.
            HPDF_Page_SetTextMatrix(m_page, 0, 1, -1, 0, x(text.box.left() + text.baseline),
                                    y(text.box.bottom()));
            HPDF_Page_ShowText(m_page, bytes.constData());
        }
    };
    // Upright texts first: a turned one leaves the text matrix turned.
    for (const Drawing::Text &text : page.texts)
        if (text.upright)
            show(text, true);
    for (const Drawing::Text &text : page.texts)
        if (!text.upright)
            show(text, false);
    HPDF_Page_EndText(m_page);
}

} // namespace

bool writable(const QVector<Drawing> &pages)
{
    for (const Drawing &page : pages)
        for (const Drawing::Text &text : page.texts)
            if (!text.text.isEmpty() && encoded(text.text).isEmpty())
                return false;
    return true;
}

QByteArray write(const Document &document)
{
    return Writer(document).run();
}

} // namespace PagePdf
