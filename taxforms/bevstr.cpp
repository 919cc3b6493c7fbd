#include "taxforms/bevstr.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "platform/core/text.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"

namespace vexo::taxforms {

namespace {

// The text without trailing blanks; a field that cannot be read is an error.
Result<std::string> read_text(const table::Record& r, int field) {
    if (field < 0) return std::string();
    auto v = r.get(field);
    if (!v) return v.error();
    return v->is_text() ? trim_right(v->text()) : std::string();
}

// Field slots of the dictionary's columns, looked up once per selection.
struct Slots {
    int bevtip, field_name, field_type, field_len, field_dec, oldal, ml, fm, im, ro, ertek, abev, xml1;
    explicit Slots(const table::Schema& s)
        : bevtip(s.find("bevtip")), field_name(s.find("field_name")), field_type(s.find("field_type")),
          field_len(s.find("field_len")), field_dec(s.find("field_dec")), oldal(s.find("oldal")), ml(s.find("ml")),
          fm(s.find("fm")), im(s.find("im")), ro(s.find("ro")), ertek(s.find("ertek")), abev(s.find("abev")),
          xml1(s.find("xml1")) {}
};

Result<Mezo> row_of(const table::Record& r, const Slots& s) {
    Mezo m;
    m.recno = r.recno();
    std::string* texts[] = {&m.bevtip, &m.field_name, nullptr, &m.oldal, &m.fm, &m.im, &m.ertek, &m.abev, &m.xml1};
    int slots[] = {s.bevtip, s.field_name, s.field_type, s.oldal, s.fm, s.im, s.ertek, s.abev, s.xml1};
    std::string type;
    for (size_t i = 0; i < std::size(slots); ++i) {
        auto t = read_text(r, slots[i]);
        if (!t) return t.error();
        std::string& into = texts[i] ? *texts[i] : type;
        into = i == 0 ? *t : shell::text::trim(*t);  // bevtip keeps its leading blanks, as compared
    }
    m.field_type = type.empty() ? 'C' : char(std::toupper(static_cast<unsigned char>(type.front())));
    m.field_len = table::whole_of(r, s.field_len);
    m.field_dec = table::whole_of(r, s.field_dec);
    m.ml = table::whole_of(r, s.ml);
    if (s.ro >= 0) {
        auto v = r.get(s.ro);
        m.ro = v && table::bool_of(*v);
    }
    return m;
}

bool takes(std::string_view bevtip, std::string_view tipus, Egyezes e) {
    if (e == Egyezes::Pontos) return bevtip == tipus;
    return bevtip.size() >= tipus.size() && bevtip.compare(0, tipus.size(), tipus) == 0;
}

bool has_tag(const table::Cursor& c, std::string_view name) {
    for (const auto& t : c.tags())
        if (shell::text::lower_ascii(t.name) == name && shell::text::lower_ascii(t.expression) == name &&
            t.collation == CollationKind::Machine && !t.descending)
            return true;
    return false;
}

}  // namespace

bool Mezo::azonosito() const {
    // The fill rule as written: the field itself, or the field with its blanks or dashes taken off.
    static const std::regex szabaly(
        R"(^\s*(?:(?:alltrim|chrtran)\s*\(\s*)?(?:vallalk|alkalm)\.(?:adoszam|kadoszam|adoazon|cskadoazon|ehadoazon|tajszam|telefon)\b)",
        std::regex::icase);
    return szoveg() && std::regex_search(ertek, szabaly);
}

Result<table::Cursor> bevstr_megnyit(const std::filesystem::path& data_folder) {
    // Shared, so that a read can take the table lock an installation of the field codes writes
    // under (shell/mdftelepit.h); read-only where the folder allows no more.
    const std::string ut = (data_folder / "bevstr.dbf").string();
    auto c = table::Cursor::open(ut, table::OpenMode::Shared);
    if (!c && c.error().kind != ErrorKind::NotFound) c = table::Cursor::open(ut, table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A nyomtatványok mezőleírása (bevstr.dbf) nem nyitható meg: " + c.error().message);
    return c;
}

namespace {
Result<std::vector<Mezo>> mezok_olvas(table::Cursor& bevstr, std::string_view tipus, Egyezes egyezes);
}

// The rows are read under the table lock: an installation of a form's field codes is seen whole.
Result<std::vector<Mezo>> mezok(table::Cursor& bevstr, std::string_view tipus, Egyezes egyezes) {
    Result<std::vector<Mezo>> out = std::vector<Mezo>{};
    VEXO_TRY(shell::mdf_olvas_zarolva(bevstr, [&](table::Cursor& c) -> Status {
        out = mezok_olvas(c, tipus, egyezes);
        if (!out) return out.error();
        return Status{};
    }));
    return out;
}

namespace {
Result<std::vector<Mezo>> mezok_olvas(table::Cursor& bevstr, std::string_view tipus, Egyezes egyezes) {
    if (bevstr.field_index("bevtip") < 0 || bevstr.field_index("field_name") < 0)
        return Error(ErrorKind::Invalid, bevstr.schema().where() + ": nem nyomtatványok mezőleírása");
    std::string code = trim_right(std::string(tipus));
    const Slots slots(bevstr.schema());
    uint32_t back = bevstr.eof() ? 0 : bevstr.recno();
    std::string order = bevstr.order();
    std::vector<Mezo> out;
    // The current row when its type is taken: its place in the table, and whether the scan
    // went past the code.
    auto take = [&](bool& past) -> Status {
        table::Record r = bevstr.record();
        auto b = read_text(r, slots.bevtip);
        if (!b) return b.error();
        past = b->compare(0, code.size(), code) != 0;  // machine order keeps a code's rows together
        if (!takes(*b, code, egyezes)) return {};
        auto m = row_of(r, slots);
        if (!m) return m.error();
        out.push_back(std::move(*m));
        return {};
    };
    bool tagged = !code.empty() && has_tag(bevstr, "bevtip");
    VEXO_TRY(bevstr.set_order(tagged ? "bevtip" : ""));
    if (tagged) {
        // The tag keeps the rows of one code together; record order is restored afterwards.
        auto hit = bevstr.seek(Value(code), table::Match::Prefix);
        if (!hit) return hit.error();
    } else {
        VEXO_TRY(bevstr.go_top());
    }
    while (!bevstr.eof()) {
        bool past = false;
        VEXO_TRY(take(past));
        if (tagged && past) break;
        VEXO_TRY(bevstr.skip());
    }
    if (tagged) std::stable_sort(out.begin(), out.end(), [](const Mezo& a, const Mezo& b) { return a.recno < b.recno; });
    VEXO_TRY(bevstr.set_order(order));
    if (back) VEXO_TRY(bevstr.go_to(back));
    return out;
}
}  // namespace

Result<std::vector<table::FieldDef>> oszlopok(const std::vector<Mezo>& mezok) {
    std::vector<table::FieldDef> out;
    std::set<std::string> seen;
    for (const Mezo& m : mezok) {
        if (m.field_name.empty()) continue;
        std::string where = m.bevtip + " " + m.field_name;
        std::string key = shell::text::lower_ascii(m.field_name);
        if (!seen.insert(key).second) return Error(ErrorKind::Invalid, "A nyomtatvány mezője kétszer szerepel: " + where);
        table::FieldDef d{key, m.field_type, m.field_len, m.field_dec};
        bool ok = key.size() <= 10 && std::all_of(key.begin(), key.end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
        });
        switch (m.field_type) {
            case 'C': ok = ok && m.field_len >= 1 && m.field_len <= 254; break;
            case 'N': case 'F': ok = ok && m.field_len >= 1 && m.field_len <= 20 && m.field_dec >= 0 &&
                                     (m.field_dec == 0 || m.field_dec < m.field_len - 1); break;
            case 'D': case 'L': case 'M': d.width = 0; d.decimals = 0; break;
            default: ok = false;
        }
        if (!ok) return Error(ErrorKind::Invalid, "A nyomtatvány mezőjének leírása hibás: " + where);
        out.push_back(d);
    }
    return out;
}

}  // namespace vexo::taxforms
