#include "platform/report/render.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/report/text.h"

namespace vexo::report {

namespace {

const QColor kAlternate(236, 236, 236);
const QColor kShade(216, 216, 216);
// A one-line text wider than its box is drawn in a smaller size of its font, down to this share
// of it, rather than cut off at the box's edge ("Áruértékesítés bevét").
constexpr double kLegkisebbArany = 0.6;

QPageSize::PageSizeId size_id(const std::string& name) {
    if (name == "A3") return QPageSize::A3;
    if (name == "A5") return QPageSize::A5;
    return QPageSize::A4;
}

class Painter {
public:
    Painter(QPainter& p, const Document& doc) : p_(p), doc_(doc), k_(p.device()->logicalDpiX() / 25.4) {}

    void page(const Page& page) {
        for (const PlacedBand& pb : page.bands) band(pb);
    }

private:
    double mm(double v) const { return v * k_; }

    const QFont& font(const FontSpec* spec) {
        auto key = spec ? std::make_tuple(spec->family, spec->size, spec->bold, spec->italic)
                        : std::make_tuple(std::string(), -1.0, false, false);  // the layout's
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        return fonts_.emplace(key, font_of(doc_.layout, spec)).first->second;
    }

    void band(const PlacedBand& pb) {
        const Band& b = doc_.band(pb);
        const PageSetup& page = doc_.layout.page;
        // Places on the band are from its top, which lies above the page for a part that
        // continues a band from the page before.
        double left = page.margin_left, top = pb.y - pb.from;
        if (b.shade || pb.alternate)
            p_.fillRect(QRectF(mm(left), mm(pb.y), mm(page.content_width()), mm(pb.height)), b.shade ? kShade : kAlternate);
        if (pb.from == 0)
            for (const Line& l : b.lines) {
                p_.setPen(QPen(Qt::black, mm(l.width)));
                p_.drawLine(QPointF(mm(left + l.x1), mm(top + l.y1)), QPointF(mm(left + l.x2), mm(top + l.y2)));
            }
        p_.setPen(Qt::black);
        for (size_t i = 0; i < b.fields.size() && i < pb.texts.size(); ++i) {
            if (pb.texts[i].empty()) continue;
            const Field& f = b.fields[i];
            int align = f.align == Align::Right ? Qt::AlignRight : f.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            p_.setFont(font(f.font ? &*f.font : nullptr));
            if (!f.stretch) {
                double h = f.height > 0 ? f.height : b.height - f.y;
                const QString text = QString::fromStdString(pb.texts[i]);
                const QRectF box(mm(left + f.x), mm(top + f.y), mm(f.width), mm(h));
                const QFont eredeti = p_.font();
                if (const double kell = QFontMetricsF(eredeti, p_.device()).horizontalAdvance(text); kell > box.width()) {
                    QFont kisebb = eredeti;
                    kisebb.setPointSizeF(eredeti.pointSizeF() * std::max(kLegkisebbArany, box.width() / kell * 0.98));
                    p_.setFont(kisebb);
                }
                p_.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
                p_.setFont(eredeti);
                continue;
            }
            // The lines as the layout into pages broke them; none is wrapped again here.
            double y = top + f.y + pb.first_line[i] * f.line_height;
            for (const QString& line : QString::fromStdString(pb.texts[i]).split(QChar('\n'))) {
                p_.drawText(QRectF(mm(left + f.x), mm(y), mm(f.width), mm(f.line_height)),
                            align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line);
                y += f.line_height;
            }
        }
    }

    QPainter& p_;
    const Document& doc_;
    double k_;  // device units per millimetre
    std::map<std::tuple<std::string, double, bool, bool>, QFont> fonts_;
};

}  // namespace

std::vector<int> page_selection(int page_count, int first, int last, int copies) {
    std::vector<int> pages;
    first = std::max(first, 1);
    last = last <= 0 ? page_count : std::min(last, page_count);
    for (int c = 0; c < copies; ++c)
        for (int p = first; p <= last; ++p) pages.push_back(p - 1);
    return pages;
}

Status paint(const Document& doc, QPagedPaintDevice& device, const std::vector<int>& pages) {
    return paint(doc, [&](int i) -> Result<const Page*> { return &doc.pages[size_t(i)]; }, device, pages);
}

Status paint(const Document& look, const PageAt& page_at, QPagedPaintDevice& device, const std::vector<int>& pages,
             const Progress& progress) {
    const PageSetup& page = look.layout.page;
    QPageLayout layout(QPageSize(size_id(page.size)), page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);  // the layout's own margins, from the sheet's corner
    if (!device.setPageLayout(layout))
        return Error(ErrorKind::External, "A nyomtató nem tudja beállítani a lapot (" + page.size + ")");
    QPainter p;
    if (!p.begin(&device)) return Error(ErrorKind::Io, "Nem sikerült megkezdeni a nyomtatást");
    Painter painter(p, look);
    for (size_t i = 0; i < pages.size(); ++i) {
        auto one = page_at(pages[i]);
        if (!one || !*one) {
            p.end();
            if (!one) return one.error();
            return Error(ErrorKind::Invalid, "A nyomtatás " + std::to_string(pages[i] + 1) + ". oldala nincs a listában");
        }
        if (i > 0 && !device.newPage()) {
            p.end();
            return Error(ErrorKind::Io, "Nem sikerült új lapot kezdeni a nyomtatásban");
        }
        painter.page(**one);
        if (progress && !progress(int(i + 1), int(pages.size()))) {
            if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();  // nothing of it goes to the printer
            p.end();
            return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
        }
    }
    if (!p.end()) return Error(ErrorKind::Io, "Nem sikerült befejezni a nyomtatást");
    return {};
}

void paint_page(QPainter& painter, const Document& look, const Page& page) {
    Painter(painter, look).page(page);
}

}  // namespace vexo::report
