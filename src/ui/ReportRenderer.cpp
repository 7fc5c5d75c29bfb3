/*
 * Draws the settings report onto any paged paint device and writes it as a PDF file. Paginate lays
 * the records out in millimetres as a list of placed bands (page, top, record index, group title
 * or not), ordered by page, and Render walks that list once, drawing each page's header, its bands
 * and its page number. PageCount and Render both take the page total from the last placed band, so
 * for one page height they agree. ExportPdf renders into an in-memory PDF writer first and only
 * then hands the bytes to WriteOutputFile.
 */
#include "ReportRenderer.h"

#include "core/FileIo.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The template, in millimetres. Bands are placed inside the margins.
constexpr double kMarginLeft = 10.0;
constexpr double kMarginTop = 2.0;
constexpr double kMarginBottom = 10.0;
constexpr double kBandWidth = 195.9;
// The body starts at kMarginTop plus this, 39 mm from the paper's top edge; Render draws the
// header's lower rule at 38 mm, just above it.
constexpr double kPageHeaderHeight = 37.0;
constexpr double kGroupHeaderHeight = 7.0;
constexpr double kDetailHeight = 7.0;
constexpr double kPageFooterHeight = 6.0;

// Turns template millimetres into painter pixels: left offsets count from kMarginLeft, tops from
// the paper's top edge. At 600 dpi PixelsPerMm is 23.62, so Rect(0, 2, 195, 11) with a zero origin
// starts at x 236.2, y 47.2.
struct Mapper {
    double PixelsPerMm;
    QPointF Origin; // pixel position of the page's top-left corner in painter coordinates

    QRectF Rect(double left, double top, double width, double height) const {
        return QRectF(Origin.x() + (kMarginLeft + left) * PixelsPerMm, Origin.y() + top * PixelsPerMm,
                      width * PixelsPerMm, height * PixelsPerMm);
    }
};

QFont ReportFont(double points, bool bold, const QStringList& families) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The metrics are taken against the painter's device, so the elision width matches the device's
// resolution, not the screen's.
void DrawText(QPainter& p, const QRectF& r, int flags, const QString& text) {
    // A text longer than its box is cut with an ellipsis rather than run over its neighbour.
    const QFontMetricsF fm(p.font(), p.device());
    p.drawText(r, flags | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, r.width()));
}

} // namespace

ReportRenderer::ReportRenderer(const TMainRecord& header, const QList<TAdoRecord>& lines,
                               const QDateTime& printedAt)
    : Header(header), Lines(lines), PrintedAt(printedAt) {}

// The families are tried in this order for each character, so Chinese text finds a CJK font where
// one is installed.
QStringList ReportRenderer::FontFamilies() {
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimSun"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Sans Serif")};
}

// A group is a run of consecutive records with the same TypeID; the records are not regrouped
// here. On Letter paper the body spans 39 to 263.4 mm: a group title takes 39 to 46, then details
// sit at 46, 53, ... 256, so 31 of them fit before the next one would end past 263.4.
QList<ReportRenderer::Placed> ReportRenderer::Paginate(double pageHeightMm) const {
    QList<Placed> placed;
    const double bodyTop = kMarginTop + kPageHeaderHeight;
    const double bodyBottom = pageHeightMm - kMarginBottom - kPageFooterHeight;
    int page = 0;
    double y = bodyTop;
    // Captures page and y by reference, so the title lands where the layout currently stands and
    // pushes the next band down.
    const auto groupHeader = [&](int line) {
        placed.append({page, y, line, true});
        y += kGroupHeaderHeight;
    };
    for (int i = 0; i < Lines.size(); ++i) {
        const bool newGroup = i == 0 || Lines[i].TypeID != Lines[i - 1].TypeID;
        if (newGroup) {
            // Each group after the first starts a page.
            if (i > 0) {
                ++page;
                y = bodyTop;
            }
            groupHeader(i);
        }
        // The lines kept with this one, within its group.
        int keep = 1;
        // Counts the record and those after it up to its KeepTogether, stopping at the end of the
        // list or of the group; a KeepTogether of 1 or less leaves keep at 1.
        while (keep < Lines[i].KeepTogether && i + keep < Lines.size() &&
               Lines[i + keep].TypeID == Lines[i].TypeID)
            ++keep;
        // True at the body's top or just below a fresh group title; without it a block taller than
        // a whole body would leave a page holding only a title.
        const bool pageJustBegun = y <= bodyTop + kGroupHeaderHeight;
        if (y + keep * kDetailHeight > bodyBottom && !pageJustBegun) {
            // A page that continues a group repeats its title.
            ++page;
            y = bodyTop;
            groupHeader(i);
        }
        // When pageJustBegun let an oversized block through, its later bands may run below
        // bodyBottom.
        placed.append({page, y, i, false});
        y += kDetailHeight;
    }
    return placed;
}

int ReportRenderer::PageCount(double pageHeightMm) const {
    const QList<Placed> placed = Paginate(pageHeightMm);
    // An empty report still has one page: the header and page number alone.
    return placed.isEmpty() ? 1 : placed.last().Page + 1;
}

// Returns the number of pages drawn, or 0 when the painter could not start on the device.
int ReportRenderer::Render(QPagedPaintDevice& device) const {
    const QPageLayout layout = device.pageLayout();
    const int dpi = device.logicalDpiY();
    const double pageHeightMm = layout.fullRect(QPageLayout::Millimeter).height();
    // The origin is moved back by the paint rectangle's top-left, so that template positions count
    // from the paper's corner.
    Mapper map{dpi / 25.4, -QPointF(layout.paintRectPixels(dpi).topLeft())};
    const QList<Placed> placed = Paginate(pageHeightMm);
    const int pages = placed.isEmpty() ? 1 : placed.last().Page + 1;
    const QStringList families = FontFamilies();

    QPainter p(&device);
    if (!p.isActive())
        return 0;
    p.setPen(QPen(Qt::black, 0.3 * map.PixelsPerMm));
    // Indexes placed across all pages: since the bands are ordered by page, each page consumes the
    // run that follows the previous page's.
    int next = 0;
    for (int page = 0; page < pages; ++page) {
        // Every page but the first needs a fresh sheet before it is drawn.
        if (page > 0)
            device.newPage();
        // Page header.
        p.setFont(ReportFont(14, true, families));
        DrawText(p, map.Rect(0, kMarginTop, 195, 11), Qt::AlignCenter, Header.Title);
        p.setFont(ReportFont(10, false, families));
        DrawText(p, map.Rect(134, kMarginTop + 11, 30, 5), Qt::AlignRight | Qt::AlignVCenter,
                 PrintedAt.toString(QStringLiteral("yyyy/MM/dd")));
        DrawText(p, map.Rect(165, kMarginTop + 11, 25, 5), Qt::AlignLeft | Qt::AlignVCenter,
                 PrintedAt.toString(QStringLiteral("HH:mm:ss")));
        const QRectF rule1 = map.Rect(0, kMarginTop + 16, kBandWidth, 0);
        p.drawLine(rule1.topLeft(), rule1.topRight());
        p.setFont(ReportFont(10, true, families));
        const QString captions[3][2] = {
            {Header.AField, Header.AValue}, {Header.BField, Header.BValue}, {Header.CField, Header.CValue}};
        for (int k = 0; k < 3; ++k) {
            const double top = kMarginTop + 18 + 5 * k;
            DrawText(p, map.Rect(0, top, 66, 5), Qt::AlignRight | Qt::AlignVCenter, captions[k][0]);
            DrawText(p, map.Rect(67, top, 113, 5), Qt::AlignLeft | Qt::AlignVCenter, captions[k][1]);
        }
        const QRectF rule2 = map.Rect(0, kMarginTop + 36, 196, 0);
        p.drawLine(rule2.topLeft(), rule2.topRight());

        // Bands of this page.
        for (; next < placed.size() && placed[next].Page == page; ++next) {
            const Placed& b = placed[next];
            const TAdoRecord& line = Lines[b.Line];
            if (b.GroupHeader) {
                p.setFont(ReportFont(11, true, families));
                // A group title shows the type name of the record that opened or continues the
                // group.
                DrawText(p, map.Rect(0, b.Top + 1, 51, 5), Qt::AlignLeft | Qt::AlignVCenter, line.TypeName);
                continue;
            }
            p.setFont(ReportFont(10, false, families));
            const int v = Qt::AlignVCenter;
            DrawText(p, map.Rect(5, b.Top, 44, kDetailHeight), Qt::AlignLeft | v, line.AField);
            DrawText(p, map.Rect(49, b.Top, 43, kDetailHeight), Qt::AlignLeft | v,
                     line.AValue.isEmpty() ? QString() : QStringLiteral("  ") + line.AValue);
            DrawText(p, map.Rect(94, b.Top, 48, kDetailHeight), Qt::AlignLeft | v, line.BField);
            DrawText(p, map.Rect(143, b.Top, 52, kDetailHeight), Qt::AlignLeft | v, line.BValue);
        }

        // Page footer at the foot of the printable area.
        QFont footer = ReportFont(10, true, {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        // Replaces the family list ReportFont set, so Arial or Liberation Sans comes first and the
        // CJK families follow.
        footer.setFamilies(QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")} +
                           families);
        p.setFont(footer);
        // The footer sits exactly where Paginate's body ends, so no band overlaps it.
        const double footerTop = pageHeightMm - kMarginBottom - kPageFooterHeight;
        DrawText(p, map.Rect(80, footerTop + 1, 20, 5), Qt::AlignCenter, QString::number(page + 1));
    }
    p.end();
    return pages;
}

bool ReportRenderer::ExportPdf(const QString& path, QPageSize::PageSizeId pageSize, QString* error) const {
    // Drawn in memory first, then written as every output is: an old file stays whole unless every
    // byte of the new one reached the disk; a FIFO or device is written into, never replaced.
    QBuffer buffer;
    // The PDF writer needs an open device to write into.
    buffer.open(QIODevice::WriteOnly);
    {
        // Scoped so the writer is destroyed, and the PDF finished, before buffer.data() is read.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setTitle(Header.Title);
        pdf.setCreator(QStringLiteral("V35"));
        // Zero margins make the paint rectangle the whole page, so the template's own margins are
        // the only ones.
        pdf.setPageLayout(QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        // A zero page count means nothing was drawn; no file is touched then.
        if (Render(pdf) == 0) {
            if (error)
                *error = QStringLiteral("%1: the report could not be drawn").arg(QFileInfo(path).fileName());
            return false;
        }
    }
    // Only a fully rendered buffer reaches the disk, through the same writer every output uses.
    const FileResult written = WriteOutputFile(path, buffer.data());
    if (!written) {
        if (error)
            *error = DescribeFileResult(path, written);
        return false;
    }
    return true;
}
