#include "platform/report/text.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace vexo::report {

namespace {

constexpr double kDpi = 1200;
constexpr double kMmPerDot = 25.4 / kDpi;

QString without_trailing_blanks(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    s.truncate(n);
    return s;
}

}  // namespace

QFont font_of(const Layout& layout, const FontSpec* spec) {
    const FontSpec& base = layout.font;
    QFont f(QString::fromStdString(spec && !spec->family.empty() ? spec->family : base.family));
    f.setPointSizeF(spec && spec->size > 0 ? spec->size : base.size);
    f.setBold(spec ? spec->bold : base.bold);
    f.setItalic(spec ? spec->italic : base.italic);
    // A printed text is the text as typed: no ligature joins its letters ("fi" of "Kifizetendő"
    // stays two letters in a PDF's text, so searching and copying find the word). Latin script
    // needs no shaping to be legible.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

TextMeasure::TextMeasure(const Layout& layout) : layout_(layout), device_(1, 1, QImage::Format_RGB32) {
    device_.setDotsPerMeterX(qRound(kDpi / 0.0254));
    device_.setDotsPerMeterY(qRound(kDpi / 0.0254));
}

double TextMeasure::line_height(const FontSpec* spec) const {
    return QFontMetricsF(font_of(layout_, spec), &device_).lineSpacing() * kMmPerDot;
}

double TextMeasure::width(std::string_view text, const FontSpec* spec) const {
    return QFontMetricsF(font_of(layout_, spec), &device_)
               .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))) *
           kMmPerDot;
}

std::vector<std::string> TextMeasure::wrap(std::string_view text, const FontSpec* spec, double width) const {
    QString all = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    std::vector<std::string> lines;
    if (all.isEmpty()) return lines;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    const QFont font = font_of(layout_, spec);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : all.split(QChar('\n'))) {
        QString own = without_trailing_blanks(paragraph);
        if (own.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        QTextLayout layout(own, font, &device_);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width / kMmPerDot);
            lines.push_back(without_trailing_blanks(own.mid(line.textStart(), line.textLength())).toStdString());
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace vexo::report
