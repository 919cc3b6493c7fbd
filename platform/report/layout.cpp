#include "platform/report/layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSizeF>

#include <cctype>
#include <functional>
#include <vector>
#include <initializer_list>

namespace vexo::report {

namespace {

// Reads one JSON object: every key taken is ticked off, and what is left over at the end
// is an unknown key. `where` names the object in messages ("detail, 2. mező").
class Reader {
public:
    Reader(const QJsonObject& o, std::string where, std::string* error) : o_(o), where_(std::move(where)), error_(error) {}

    bool has(const char* key) {
        seen_.push_back(key);
        return o_.contains(key);
    }
    std::string text(const char* key, std::string fallback = {}) {
        if (!has(key)) return fallback;
        QJsonValue v = o_.value(key);
        if (!v.isString()) return fail(key, "nem szöveg"), fallback;
        return v.toString().toStdString();
    }
    double number(const char* key, double fallback = 0) {
        if (!has(key)) return fallback;
        QJsonValue v = o_.value(key);
        if (!v.isDouble() || v.toDouble() < 0) return fail(key, "nem nemnegatív szám"), fallback;
        return v.toDouble();
    }
    bool flag(const char* key, bool fallback = false) {
        if (!has(key)) return fallback;
        QJsonValue v = o_.value(key);
        if (!v.isBool()) return fail(key, "nem logikai érték (true vagy false)"), fallback;
        return v.toBool();
    }
    QJsonObject object(const char* key) {
        if (!has(key)) return {};
        QJsonValue v = o_.value(key);
        if (!v.isObject()) fail(key, "nem objektum");
        return v.toObject();
    }
    QJsonArray array(const char* key) {
        if (!has(key)) return {};
        QJsonValue v = o_.value(key);
        if (!v.isArray()) fail(key, "nem lista");
        return v.toArray();
    }
    // One of the words; its index, or `fallback` when the key is absent.
    int choice(const char* key, std::initializer_list<const char*> words, int fallback) {
        if (!has(key)) return fallback;
        std::string v = o_.value(key).toString().toStdString();
        int i = 0;
        for (const char* w : words) {
            if (v == w) return i;
            ++i;
        }
        std::string list;
        for (const char* w : words) list += std::string(list.empty() ? "" : ", ") + w;
        fail(key, "nem ezek egyike: " + list);
        return fallback;
    }
    void fail(const std::string& key, const std::string& what) {
        if (error_->empty()) *error_ = where_ + (where_.empty() ? "" : ", ") + "\"" + key + "\": " + what;
    }
    // Reports the first key nobody asked for.
    void finish() {
        for (auto it = o_.begin(); it != o_.end(); ++it) {
            std::string k = it.key().toStdString();
            bool known = false;
            for (const char* s : seen_) known = known || k == s;
            if (!known) return fail(k, "ismeretlen kulcs");
        }
    }
    const std::string& where() const { return where_; }
    std::string* error() const { return error_; }

private:
    QJsonObject o_;
    std::string where_;
    std::string* error_;
    std::vector<const char*> seen_;
};

std::string inside(const std::string& where, const std::string& what) { return where.empty() ? what : where + ", " + what; }

FontSpec read_font(const QJsonObject& o, const std::string& where, std::string* error) {
    Reader r(o, where, error);
    FontSpec f;
    f.family = r.text("family");
    f.size = r.number("size");
    f.bold = r.flag("bold");
    f.italic = r.flag("italic");
    r.finish();
    return f;
}

Field read_field(const QJsonObject& o, const std::string& where, bool may_stretch, std::string* error) {
    Reader r(o, where, error);
    Field f;
    f.x = r.number("x");
    f.y = r.number("y");
    f.width = r.number("width");
    f.height = r.number("height");
    f.text = r.text("text");
    f.value = r.text("value");
    f.format = r.text("format");
    f.print_when = r.text("print_when");
    f.align = Align(r.choice("align", {"auto", "left", "center", "right"}, 0));
    if (r.has("font")) f.font = read_font(r.object("font"), inside(where, "font"), error);
    f.stretch = r.flag("stretch");
    if (f.stretch && !may_stretch)
        r.fail("stretch", "csak a detail, a csoportok fejlécei és láblécei és a summary mezői nyúlhatnak");
    if (f.text.empty() == f.value.empty()) r.fail("value", "egy mezőnek vagy szövege (text), vagy kifejezése (value) van");
    if (f.width <= 0) r.fail("width", "hiányzik");
    r.finish();
    return f;
}

// The parts a band may be made of, found by name (parts/<name>.json beside the layouts).
using PartLoader = std::function<Result<Band>(const std::string& name, bool may_stretch)>;

void read_fields_and_lines(Reader& r, Band& b, const std::string& where, bool may_stretch, std::string* error) {
    QJsonArray fields = r.array("fields");
    for (int i = 0; i < fields.size(); ++i)
        b.fields.push_back(read_field(fields[i].toObject(), inside(where, std::to_string(i + 1) + ". mező"), may_stretch, error));
    QJsonArray lines = r.array("lines");
    for (int i = 0; i < lines.size(); ++i) {
        QJsonArray a = lines[i].toArray();
        bool ok = a.size() == 4 || a.size() == 5;
        for (const auto& v : a) ok = ok && v.isDouble();
        if (!ok) {
            r.fail("lines", std::to_string(i + 1) + ". vonal: [x1, y1, x2, y2] vagy [x1, y1, x2, y2, vastagság] kell");
            continue;
        }
        Line l{a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
        if (a.size() == 5) l.width = a[4].toDouble();
        b.lines.push_back(l);
    }
}

// `may_stretch`: the band lies between the page header and the page footer. A band made of
// parts holds the parts one below the other, each moved down by the heights of those above it,
// then its own fields and lines placed from its top; its height is theirs unless it gives one.
Band read_band(Reader& parent, const char* key, const std::string& where, bool may_stretch, const PartLoader& parts) {
    Band b;
    if (!parent.has(key)) return b;
    std::string* error = parent.error();
    Reader r(parent.object(key), where, error);
    b.present = true;
    b.print_when = r.text("print_when");
    b.shade = r.flag("shade");
    double top = 0;
    QJsonArray names = r.array("parts");
    for (int i = 0; i < names.size(); ++i) {
        const std::string name = names[i].toString().toStdString();
        if (!names[i].isString() || name.empty()) {
            r.fail("parts", std::to_string(i + 1) + ". rész: a rész neve kell");
            continue;
        }
        Result<Band> part = parts ? parts(name, may_stretch)
                                  : Result<Band>(Error(ErrorKind::Invalid, "részek csak mappából betöltött jelentésben lehetnek"));
        if (!part.ok()) {
            r.fail("parts", "„" + name + "” rész: " + part.error().message);
            continue;
        }
        for (Field f : part->fields) {
            if (f.height <= 0) f.height = part->height - f.y;  // to the bottom of its part
            f.y += top;
            b.fields.push_back(std::move(f));
        }
        for (Line l : part->lines) {
            l.y1 += top;
            l.y2 += top;
            b.lines.push_back(l);
        }
        top += part->height;
    }
    b.height = r.number("height", top);
    read_fields_and_lines(r, b, where, may_stretch, error);
    if (b.height <= 0) r.fail("height", "hiányzik");
    r.finish();
    return b;
}

// A part of a band: its height, fields and lines (what it is for in `description`); it is made
// of no parts itself and has no condition or shading of its own.
Result<Band> parse_part(std::string_view json, bool may_stretch) {
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &pe);
    if (pe.error != QJsonParseError::NoError)
        return Error(ErrorKind::Format, "nem olvasható JSON (a(z) " + std::to_string(pe.offset) + ". bájtnál)");
    if (!doc.isObject()) return Error(ErrorKind::Format, "a fájl nem egy JSON-objektum");
    std::string error;
    Reader r(doc.object(), "", &error);
    (void)r.text("description");
    Band b;
    b.present = true;
    b.height = r.number("height");
    read_fields_and_lines(r, b, "", may_stretch, &error);
    if (b.height <= 0) r.fail("height", "hiányzik");
    r.finish();
    if (!error.empty()) return Error(ErrorKind::Format, error);
    return b;
}

void read_page(const QJsonObject& o, PageSetup& p, std::string* error) {
    Reader r(o, "page", error);
    static const QPageSize::PageSizeId ids[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5};
    int size = r.choice("size", {"A3", "A4", "A5"}, 1);
    p.size = size == 0 ? "A3" : size == 1 ? "A4" : "A5";
    p.landscape = r.choice("orientation", {"portrait", "landscape"}, 0) == 1;
    QJsonArray m = r.array("margins");
    if (!m.isEmpty()) {
        bool ok = m.size() == 4;
        for (const auto& v : m) ok = ok && v.isDouble() && v.toDouble() >= 0;
        if (ok) {
            p.margin_left = m[0].toDouble();
            p.margin_top = m[1].toDouble();
            p.margin_right = m[2].toDouble();
            p.margin_bottom = m[3].toDouble();
        } else {
            r.fail("margins", "[bal, felső, jobb, alsó] kell, milliméterben");
        }
    }
    QSizeF mm = QPageSize(ids[size]).size(QPageSize::Millimeter);
    p.width = p.landscape ? mm.height() : mm.width();
    p.height = p.landscape ? mm.width() : mm.height();
    r.finish();
}

bool is_name(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

// The text of a file of the layouts' folder; NotFound naming the path.
Result<QByteArray> file_text(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return Error(ErrorKind::NotFound, "nem található: " + path.string());
    return file.readAll();
}

// The layout object `o` with its base's keys beneath its own: the base (a layout of `folder`,
// itself perhaps on a base) gives every key `o` does not. `chain` holds the layouts on the way,
// so that a layout that is its own base is refused.
Result<QJsonObject> with_base(QJsonObject o, const std::filesystem::path& folder, std::vector<std::string>& chain) {
    if (!o.contains("base")) return o;
    const QJsonValue v = o.take("base");
    const std::string base = v.toString().toStdString();
    if (!v.isString() || !is_name(base)) return Error(ErrorKind::Format, "\"base\": egy jelentés neve kell");
    if (folder.empty()) return Error(ErrorKind::Format, "\"base\": alapjelentés csak mappából betöltött jelentésnek lehet");
    for (const std::string& c : chain)
        if (c == base) return Error(ErrorKind::Format, "\"base\": a(z) „" + base + "” jelentés önmagára épül");
    auto text = file_text(folder / (base + ".json"));
    if (!text) return Error(ErrorKind::Format, "\"base\": „" + base + "” alapjelentés " + text.error().message);
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(*text, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return Error(ErrorKind::Format, "\"base\": a(z) „" + base + "” alapjelentés nem olvasható JSON-objektum");
    chain.push_back(base);
    auto under = with_base(doc.object(), folder, chain);
    if (!under) return under.error();
    for (auto it = o.begin(); it != o.end(); ++it) under->insert(it.key(), it.value());
    return under;
}

}  // namespace

Result<Layout> parse_layout(std::string_view json, std::string_view name, const std::filesystem::path& folder) {
    PartLoader parts;
    if (!folder.empty())
        parts = [&folder](const std::string& part, bool may_stretch) -> Result<Band> {
            if (!is_name(part)) return Error(ErrorKind::Invalid, "érvénytelen résznév");
            auto text = file_text(folder / kPartsFolder / (part + ".json"));
            if (!text) return text.error();
            return parse_part(std::string_view(text->constData(), size_t(text->size())), may_stretch);
        };
    std::string prefix = "A(z) „" + std::string(name) + "” jelentés hibás: ";
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &pe);
    if (pe.error != QJsonParseError::NoError)
        return Error(ErrorKind::Format, prefix + "nem olvasható JSON (a(z) " + std::to_string(pe.offset) + ". bájtnál)");
    if (!doc.isObject()) return Error(ErrorKind::Format, prefix + "a fájl nem egy JSON-objektum");
    std::vector<std::string> chain = {std::string(name)};
    auto whole = with_base(doc.object(), folder, chain);
    if (!whole) return Error(ErrorKind::Format, prefix + whole.error().message);

    std::string error;
    Reader r(*whole, "", &error);
    Layout l;
    l.name = std::string(name);
    l.description = r.text("description");
    if (r.has("page")) read_page(r.object("page"), l.page, &error);
    if (r.has("font")) {
        FontSpec f = read_font(r.object("font"), "font", &error);
        if (!f.family.empty()) l.font.family = f.family;
        if (f.size > 0) l.font.size = f.size;
        l.font.bold = f.bold;
        l.font.italic = f.italic;
    }
    l.stamp = r.flag("stamp", true);

    l.title = read_band(r, "title", "title", false, parts);
    l.page_header = read_band(r, "page_header", "page_header", false, parts);
    l.detail = read_band(r, "detail", "detail", true, parts);
    l.page_footer = read_band(r, "page_footer", "page_footer", false, parts);
    l.summary = read_band(r, "summary", "summary", true, parts);

    QJsonArray groups = r.array("groups");
    for (int i = 0; i < groups.size(); ++i) {
        std::string where = std::to_string(i + 1) + ". csoport";
        Reader g(groups[i].toObject(), where, &error);
        Group grp;
        grp.name = g.text("name");
        grp.key = g.text("key");
        grp.new_page = g.flag("new_page");
        grp.header = read_band(g, "header", where + ", header", true, parts);
        grp.footer = read_band(g, "footer", where + ", footer", true, parts);
        if (!is_name(grp.name)) g.fail("name", "hiányzik, vagy nem csak betűből, számjegyből és _ jelből áll");
        if (grp.key.empty()) g.fail("key", "hiányzik");
        g.finish();
        l.groups.push_back(std::move(grp));
    }

    QJsonArray vars = r.array("variables");
    for (int i = 0; i < vars.size(); ++i) {
        Reader v(vars[i].toObject(), std::to_string(i + 1) + ". változó", &error);
        Variable var;
        var.name = v.text("name");
        var.value = v.text("value");
        var.calc = Calc(v.choice("calc", {"sum", "count"}, 0));
        var.reset = v.text("reset", "report");
        if (!is_name(var.name)) v.fail("name", "hiányzik, vagy nem csak betűből, számjegyből és _ jelből áll");
        if (var.calc == Calc::Sum && var.value.empty()) v.fail("value", "az összegnek kifejezés kell");
        bool known = var.reset == "report" || var.reset == "page";
        for (const auto& g : l.groups) known = known || g.name == var.reset;
        if (!known) v.fail("reset", "nem \"report\", \"page\" és nem is egy csoport neve");
        v.finish();
        l.variables.push_back(std::move(var));
    }
    if (!l.detail.present) r.fail("detail", "hiányzik");
    r.finish();

    if (!error.empty()) return Error(ErrorKind::Format, prefix + error);
    return l;
}

Result<Layout> load_layout(const std::filesystem::path& folder, std::string_view name) {
    if (!is_name(name)) return Error(ErrorKind::Invalid, "Érvénytelen jelentésnév: „" + std::string(name) + "”");
    std::filesystem::path path = folder / (std::string(name) + ".json");
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return Error(ErrorKind::NotFound, "Nem található a(z) „" + std::string(name) + "” jelentés: " + path.string());
    QByteArray data = file.readAll();
    return parse_layout(std::string_view(data.constData(), size_t(data.size())), name, folder);
}

}  // namespace vexo::report
