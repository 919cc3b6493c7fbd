#include "shell/shipped.h"

#include "platform/core/path.h"
#include "platform/core/syserror.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <fstream>
#include <sstream>

namespace vexo::shell {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Splits a line at unescaped bars; each cell is trimmed, then unescaped.
bool split_cells(std::string_view line, std::vector<std::string>& cells, std::string& fault) {
    cells.clear();
    std::string cur;
    size_t start = 0;
    auto flush = [&](size_t end) {
        std::string_view raw = trim(line.substr(start, end - start));
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                out += raw[i];
                continue;
            }
            if (++i == raw.size()) {
                fault = "a sor végén magányos \\ áll";
                return false;
            }
            switch (raw[i]) {
                case '|': out += '|'; break;
                case 'n': out += '\n'; break;
                case 's': out += ' '; break;
                case '\\': out += '\\'; break;
                default: fault = std::string("ismeretlen jelölés: \\") + raw[i]; return false;
            }
        }
        cells.push_back(std::move(out));
        return true;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '|') {
            if (!flush(i)) return false;
            start = i + 1;
        }
    }
    return flush(line.size());
}

// "name C(12)", "name N(3,0)", "name L"
bool parse_field(std::string_view spec, ShippedField& f, std::string& fault) {
    spec = trim(spec);
    size_t sp = spec.find(' ');
    if (sp == std::string_view::npos) {
        fault = "hiányzó mezőtípus: " + std::string(spec);
        return false;
    }
    f.name = std::string(spec.substr(0, sp));
    std::string_view t = trim(spec.substr(sp + 1));
    if (t.empty()) {
        fault = "hiányzó mezőtípus: " + f.name;
        return false;
    }
    f.type = char(std::toupper(static_cast<unsigned char>(t[0])));
    std::string_view size = trim(t.substr(1));
    switch (f.type) {
        case 'L': f.len = 1; break;
        case 'D': f.len = 8; break;
        case 'T': case 'Y': case 'B': f.len = 8; break;
        case 'I': case 'M': f.len = 4; break;
        case 'C': case 'N': case 'F': break;
        default: fault = "ismeretlen mezőtípus: " + std::string(t); return false;
    }
    if (f.type == 'Y') f.dec = 4;
    if (size.empty()) {
        if (f.type == 'C' || f.type == 'N' || f.type == 'F') {
            fault = "hiányzó mezőhossz: " + f.name;
            return false;
        }
        return true;
    }
    if (size.front() != '(' || size.back() != ')') {
        fault = "hibás mezőhossz: " + std::string(t);
        return false;
    }
    std::string inner(size.substr(1, size.size() - 2));
    int len = 0, dec = 0;
    char comma = 0;
    std::istringstream in(inner);
    in >> len;
    if (in >> comma) {
        if (comma != ',' || !(in >> dec)) {
            fault = "hibás mezőhossz: " + std::string(t);
            return false;
        }
    }
    if (len <= 0 || len > 254 || dec < 0 || dec >= len) {
        fault = "hibás mezőhossz: " + std::string(t);
        return false;
    }
    f.len = len;
    f.dec = dec;
    return true;
}

bool to_value(const ShippedField& f, const std::string& cell, Value& v, std::string& fault) {
    switch (f.type) {
        case 'C': case 'M':
            v = Value(cell);
            return true;
        case 'N': case 'F':
            // An empty number cell stays blank in the table: no value given yet.
            if (cell.empty()) {
                v = Value();
                return true;
            }
            [[fallthrough]];
        case 'Y': {
            auto d = Decimal::parse(cell);
            if (!d) break;
            v = Value(*d);
            return true;
        }
        case 'I': {
            auto d = Decimal::parse(cell);
            if (!d || d->normalized().scale() > 0) break;
            auto i = d->to_int64();
            if (!i) break;
            v = Value(*i);
            return true;
        }
        case 'B': {
            auto d = Decimal::parse(cell);
            if (!d) break;
            v = Value(d->to_double());
            return true;
        }
        case 'L': {
            if (cell.empty() || iequals(cell, "F") || iequals(cell, ".F.")) v = Value(false);
            else if (iequals(cell, "T") || iequals(cell, ".T.")) v = Value(true);
            else break;
            return true;
        }
        case 'D': {
            auto d = Date::parse(cell);
            if (!d) break;
            v = Value(*d);
            return true;
        }
        case 'T': {
            auto t = DateTime::parse(cell);
            if (!t) break;
            v = Value(*t);
            return true;
        }
    }
    fault = "a(z) " + f.name + " mező értéke hibás: \"" + cell + "\"";
    return false;
}

}  // namespace

int ShippedTable::field_index(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (iequals(fields[i].name, name)) return int(i);
    return -1;
}

namespace {

// A row as the text gives it: its cells before they are typed, and the line they stand on.
struct NyersSor {
    std::vector<std::string> cells;
    int line = 0;
};

// One step of a group written as another group with its changes (`@as`).
struct Lepes {
    enum Fajta { Sor, Torol, Utan, Elejere, Athelyez } fajta;
    NyersSor sor;                   // Sor: the row as it stands
    std::vector<std::string> kulcs;  // Torol, Utan, Athelyez: the row named
    int line = 0;
};

struct Atvetel {
    std::string uj, regi;                                  // the group written and the group it takes
    std::vector<std::pair<std::string, std::string>> csere;  // the year's code at a code column's start
    std::vector<Lepes> lepesek;
    int line = 0;
};

// The text in file order: a row as it stands, or a group written as another.
struct Darab {
    int sor = -1;      // into the rows as they stand
    int atvetel = -1;  // into the groups taken over
};

}  // namespace

Result<ShippedTable> parse_shipped_table(std::string_view text, std::string_view origin) {
    ShippedTable t;
    std::string fault;
    std::vector<std::string> cells;
    size_t pos = 0;
    int line_no = 0;
    auto fail_at = [&](int line, const std::string& why) {
        return Error(ErrorKind::Format, std::string(origin) + ", " + std::to_string(line) + ". sor: " + why);
    };
    auto fail = [&](const std::string& why) { return fail_at(line_no, why); };
    std::vector<NyersSor> sorok;
    std::vector<Atvetel> atvetelek;
    std::vector<Darab> darabok;
    int csoport = -1;                  // the column naming a row's group (`@group`)
    std::vector<int> kulcs, kodok;     // the columns keying a row within its group, the code columns
    std::map<std::string, int> sajat;  // the groups written as they stand, by their first line
    // The columns a directive names, "a | b".
    auto oszlopok = [&](std::string_view arg, std::vector<int>& out) -> std::optional<Error> {
        if (!split_cells(arg, cells, fault)) return fail(fault);
        out.clear();
        for (const std::string& c : cells) {
            const int i = t.field_index(c);
            if (i < 0) return fail("ismeretlen mező: " + c);
            out.push_back(i);
        }
        return std::nullopt;
    };
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line_no;
        std::string_view s = trim(line);
        if (s.empty() || s.front() == '#') continue;
        auto szo = [&](std::string_view d) {
            return s.substr(0, d.size()) == d && (s.size() == d.size() || s[d.size()] == ' ' || s[d.size()] == '\t');
        };
        if (szo("@table")) {
            t.file = std::string(trim(s.substr(6)));
            continue;
        }
        if (s == "@seed") {
            t.seed = true;
            continue;
        }
        if (szo("@fields")) {
            if (!t.fields.empty()) return fail("a mezők sora kétszer szerepel");
            if (!split_cells(s.substr(7), cells, fault)) return fail(fault);
            for (auto& c : cells) {
                ShippedField f;
                if (!parse_field(c, f, fault)) return fail(fault);
                if (t.field_index(f.name) >= 0) return fail("kétszer szereplő mező: " + f.name);
                t.fields.push_back(std::move(f));
            }
            continue;
        }
        if (szo("@group") || szo("@key") || szo("@code")) {
            if (t.fields.empty()) return fail("utasítás a mezők sora előtt: " + std::string(s));
            std::vector<int> o;
            const size_t hossz = szo("@group") ? 6 : szo("@key") ? 4 : 5;
            if (auto e = oszlopok(s.substr(hossz), o)) return *e;
            if (szo("@group")) {
                if (o.size() != 1) return fail("a @group egy mezőt nevez meg");
                csoport = o.front();
            } else {
                (szo("@key") ? kulcs : kodok) = o;
            }
            continue;
        }
        Atvetel* blokk = darabok.empty() || darabok.back().atvetel < 0 ? nullptr : &atvetelek[size_t(darabok.back().atvetel)];
        if (szo("@as")) {
            if (csoport < 0 || kulcs.empty()) return fail("a @as előtt a @group és a @key sora áll");
            std::istringstream in{std::string(s.substr(3))};
            Atvetel a;
            a.line = line_no;
            in >> a.uj >> a.regi;
            if (a.regi.empty()) return fail("a @as után az új és az átvett csoport neve áll");
            for (std::string p; in >> p;) {
                const size_t eq = p.find('=');
                if (eq == std::string::npos || eq == 0) return fail("a @as cseréje régi=új alakú: " + p);
                a.csere.emplace_back(p.substr(0, eq), p.substr(eq + 1));
            }
            if (a.uj == a.regi) return fail("a(z) " + a.uj + " csoport önmagát venné át: körbe vezet");
            if (sajat.count(a.uj)) return fail("a(z) " + a.uj + " csoport sorai már állnak");
            for (const Atvetel& b : atvetelek)
                if (b.uj == a.uj) return fail("a(z) " + a.uj + " csoport kétszer áll @as után");
            atvetelek.push_back(std::move(a));
            darabok.push_back({-1, int(atvetelek.size() - 1)});
            continue;
        }
        if (szo("@drop") || szo("@after") || szo("@move") || s == "@first") {
            if (!blokk) return fail("a(z) " + std::string(s) + " csak @as után állhat");
            Lepes l;
            l.line = line_no;
            if (s == "@first") {
                l.fajta = Lepes::Elejere;
            } else {
                l.fajta = szo("@drop") ? Lepes::Torol : szo("@after") ? Lepes::Utan : Lepes::Athelyez;
                const size_t hossz = szo("@drop") ? 5 : szo("@after") ? 6 : 5;
                if (!split_cells(s.substr(hossz), l.kulcs, fault)) return fail(fault);
                if (l.kulcs.size() != kulcs.size())
                    return fail("a kulcs " + std::to_string(kulcs.size()) + " értékből áll: " + std::string(s));
            }
            blokk->lepesek.push_back(std::move(l));
            continue;
        }
        if (s.front() == '@') return fail("ismeretlen utasítás: " + std::string(s));
        if (t.fields.empty()) return fail("adatsor a mezők sora előtt");
        if (!split_cells(s, cells, fault)) return fail(fault);
        if (cells.size() != t.fields.size())
            return fail(std::to_string(cells.size()) + " érték áll " + std::to_string(t.fields.size()) + " mező helyén");
        // A row of the group a block writes is one of its changes; any other row ends the block.
        if (blokk && cells[size_t(csoport)] == blokk->uj) {
            Lepes l;
            l.fajta = Lepes::Sor;
            l.sor = {cells, line_no};
            l.line = line_no;
            blokk->lepesek.push_back(std::move(l));
            continue;
        }
        if (csoport >= 0) {
            const std::string& cs = cells[size_t(csoport)];
            for (const Atvetel& b : atvetelek)
                if (b.uj == cs) return fail("a(z) " + cs + " csoport sorai @as után már állnak");
            sajat.emplace(cs, line_no);
        }
        sorok.push_back({cells, line_no});
        darabok.push_back({int(sorok.size() - 1), -1});
    }
    if (t.fields.empty()) return Error(ErrorKind::Format, std::string(origin) + ": hiányzik a mezők sora (@fields)");

    // The groups written as others, each once, those it takes first.
    auto kulcsa = [&](const std::vector<std::string>& c) {
        std::vector<std::string> k;
        for (int i : kulcs) k.push_back(c[size_t(i)]);
        return k;
    };
    auto kulcs_szoveg = [](const std::vector<std::string>& k) {
        std::string out;
        for (const std::string& c : k) out += (out.empty() ? "" : " | ") + c;
        return out;
    };
    std::map<std::string, std::vector<NyersSor>> kesz;
    std::set<std::string> folyamatban;
    std::function<Result<const std::vector<NyersSor>*>(const std::string&, int)> csoport_sorai =
        [&](const std::string& nev, int line) -> Result<const std::vector<NyersSor>*> {
        if (auto it = kesz.find(nev); it != kesz.end()) return &it->second;
        const Atvetel* a = nullptr;
        for (const Atvetel& b : atvetelek)
            if (b.uj == nev) a = &b;
        if (!a) {
            if (!sajat.count(nev)) return fail_at(line, "nincs ilyen csoport: " + nev);
            std::vector<NyersSor>& v = kesz[nev];
            for (const NyersSor& r : sorok)
                if (r.cells[size_t(csoport)] == nev) v.push_back(r);
            return &v;
        }
        if (!folyamatban.insert(nev).second) return fail_at(a->line, "a(z) " + nev + " csoport átvétele körbe vezet");
        auto regi = csoport_sorai(a->regi, a->line);
        if (!regi) return regi.error();
        // The group before, renamed: its group cell and the year's code at its code columns' start.
        std::vector<NyersSor> v = **regi;
        for (NyersSor& r : v) {
            r.cells[size_t(csoport)] = a->uj;
            for (int i : kodok)
                for (const auto& [mit, mire] : a->csere) {
                    std::string& c = r.cells[size_t(i)];
                    if (c.compare(0, mit.size(), mit) == 0) {
                        c = mire + c.substr(mit.size());
                        break;
                    }
                }
        }
        auto hol = [&](const std::vector<std::string>& k) -> std::optional<size_t> {
            for (size_t i = 0; i < v.size(); ++i)
                if (kulcsa(v[i].cells) == k) return i;
            return std::nullopt;
        };
        {
            std::set<std::vector<std::string>> latott;
            for (const NyersSor& r : v)
                if (!latott.insert(kulcsa(r.cells)).second)
                    return fail_at(r.line, "a(z) " + a->regi + " csoportban kétszer áll a(z) " + kulcs_szoveg(kulcsa(r.cells)) +
                                               " kulcs, nem vehető át");
        }
        std::optional<size_t> kurzor;  // where the next row goes; none: a row replaces its own in place
        for (const Lepes& l : a->lepesek) {
            switch (l.fajta) {
                case Lepes::Elejere: kurzor = 0; break;
                case Lepes::Utan: {
                    auto i = hol(l.kulcs);
                    if (!i) return fail_at(l.line, "a(z) " + nev + " csoportnak nincs " + kulcs_szoveg(l.kulcs) + " sora");
                    kurzor = *i + 1;
                    break;
                }
                case Lepes::Torol: {
                    auto i = hol(l.kulcs);
                    if (!i) return fail_at(l.line, "a(z) " + nev + " csoportnak nincs " + kulcs_szoveg(l.kulcs) + " sora");
                    v.erase(v.begin() + std::ptrdiff_t(*i));
                    if (kurzor && *kurzor > *i) --*kurzor;
                    break;
                }
                case Lepes::Athelyez:
                case Lepes::Sor: {
                    const std::vector<std::string> k = l.fajta == Lepes::Sor ? kulcsa(l.sor.cells) : l.kulcs;
                    const auto i = hol(k);
                    if (l.fajta == Lepes::Athelyez && !kurzor)
                        return fail_at(l.line, "a @move előtt a @after vagy a @first sora áll");
                    if (l.fajta == Lepes::Athelyez && !i)
                        return fail_at(l.line, "a(z) " + nev + " csoportnak nincs " + kulcs_szoveg(k) + " sora");
                    if (l.fajta == Lepes::Sor && i && v[*i].cells == l.sor.cells)
                        return fail_at(l.line, "a sor ugyanaz, mint a(z) " + a->regi + " csoporté: hagyja el (máshova: @move)");
                    NyersSor r = l.fajta == Lepes::Sor ? l.sor : v[*i];
                    if (!kurzor) {
                        if (i) v[*i] = std::move(r);  // in place
                        else v.push_back(std::move(r));
                        break;
                    }
                    if (i) {
                        v.erase(v.begin() + std::ptrdiff_t(*i));
                        if (*kurzor > *i) --*kurzor;
                    }
                    v.insert(v.begin() + std::ptrdiff_t(*kurzor), std::move(r));
                    ++*kurzor;
                    break;
                }
            }
        }
        folyamatban.erase(nev);
        return &(kesz[nev] = std::move(v));
    };

    // The rows in file order, a group written as another where its `@as` stands, each typed.
    auto tipizal = [&](const NyersSor& r) -> Status {
        std::vector<Value> row(r.cells.size());
        for (size_t i = 0; i < r.cells.size(); ++i)
            if (!to_value(t.fields[i], r.cells[i], row[i], fault)) return fail_at(r.line, fault);
        t.rows.push_back(std::move(row));
        return {};
    };
    for (const Darab& d : darabok) {
        if (d.sor >= 0) {
            VEXO_TRY(tipizal(sorok[size_t(d.sor)]));
            continue;
        }
        const Atvetel& a = atvetelek[size_t(d.atvetel)];
        auto v = csoport_sorai(a.uj, a.line);
        if (!v) return v.error();
        for (const NyersSor& r : **v) VEXO_TRY(tipizal(r));
    }
    return t;
}

Result<ShippedTable> load_shipped_table(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(ErrorKind::Io, "Nem olvasható: " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    auto t = parse_shipped_table(ss.str(), path.string());
    if (t.ok() && t->file.empty()) t->file = path.stem().string() + ".dbf";
    return t;
}

namespace {

bool azonos_mezo(const table::FieldDef& a, const table::FieldDef& b) {
    return text::lower_ascii(a.name) == text::lower_ascii(b.name) && a.type == b.type && a.width == b.width &&
           a.decimals == b.decimals;
}

// A table being replaced by shipped rows of other columns takes those columns first (its
// records go anyway), so that the rows are not poured into the columns of an older version.
Status uj_szerkezet(table::Cursor& target, const std::vector<table::FieldDef>& defs) {
    auto regi = target.table().disk_schema();
    if (!regi) return regi.error();
    const auto& mezok = regi->fields();
    bool azonos = mezok.size() == defs.size();
    for (size_t i = 0; azonos && i < defs.size(); ++i) azonos = azonos_mezo(mezok[i], defs[i]);
    if (azonos) return {};
    VEXO_TRY(table::zap(target));
    std::vector<std::string> elhagy;
    for (const auto& m : mezok) {
        bool marad = false;
        for (const auto& d : defs) marad = marad || text::lower_ascii(d.name) == text::lower_ascii(m.name);
        if (!marad) elhagy.push_back(m.name);
    }
    for (const auto& n : elhagy) VEXO_TRY(table::drop_column(target, n));
    for (const auto& d : defs) {
        const int i = target.field_index(d.name);
        if (i < 0)
            VEXO_TRY(table::add_column(target, d));
        else if (!azonos_mezo(target.schema().field(i), d))
            VEXO_TRY(table::alter_column(target, d.name, d));
    }
    return {};
}

}  // namespace

Status write_shipped_table(const ShippedTable& t, const std::filesystem::path& dbf, CodePage codepage) {
    std::vector<table::FieldDef> defs;
    for (auto& f : t.fields) {
        table::FieldDef d;
        d.name = f.name;
        d.type = f.type;
        bool sized = f.type == 'C' || f.type == 'N' || f.type == 'F';
        d.width = sized ? f.len : 0;
        d.decimals = sized ? f.dec : (f.type == 'Y' ? 4 : 0);
        defs.push_back(std::move(d));
    }
    // Written under a work name and put in place whole, so that a failure leaves the old table.
    std::filesystem::path work = dbf;
    work.replace_filename("~" + dbf.stem().string() + "_new" + dbf.extension().string());
    table::CreateOptions opt;
    opt.codepage = codepage;
    opt.overwrite = true;
    VEXO_TRY(table::create_table(work.string(), defs, opt));
    {
        auto c = table::Cursor::open(work.string(), table::OpenMode::Exclusive);
        if (!c) return c.error();
        std::vector<std::pair<int, Value>> values;
        for (auto& row : t.rows) {
            values.clear();
            // A blank number is left as the new record has it.
            for (size_t i = 0; i < row.size(); ++i)
                if (!row[i].is_null()) values.emplace_back(int(i), row[i]);
            if (auto st = c->append_fields(values); !st.ok())
                return Error(st.error().kind, t.file + ": " + st.error().message);
        }
    }
    // Renames the new files into place.
    auto put_in_place = [&]() -> Status {
        std::error_code ec;
        std::filesystem::rename(work, dbf, ec);
        if (ec) return os_error(ErrorKind::Io, "A(z) " + dbf.filename().string() + " tábla nem hozható létre", ec.value());
        for (const char* memo : {".fpt", ".FPT"}) {
            auto wm = work, dm = dbf;
            wm.replace_extension(memo);
            dm.replace_extension(".fpt");
            if (std::filesystem::exists(wm)) std::filesystem::rename(wm, dm, ec);
        }
        return {};
    };
    if (!std::filesystem::exists(dbf)) return put_in_place();  // nothing to replace
    auto target = table::Cursor::open(dbf.string(), table::OpenMode::Exclusive);
    if (!target) {
        if (target.error().kind != ErrorKind::Format) return target.error();
        // A table that cannot be read has no users to wait for: the new one takes its place,
        // and the tags of the old one go with it.
        std::error_code ec;
        std::filesystem::remove(sibling_path(dbf.string(), ".lvx"), ec);
        return put_in_place();
    }
    VEXO_TRY(uj_szerkezet(*target, defs));
    return table::swap_in(*target, work.string());
}

std::filesystem::path shipped_tables_dir(const std::filesystem::path& program_dir) {
    if (const char* env = std::getenv("LEDVORA_DATA"); env && *env) return std::filesystem::path(env) / "tables";
    auto beside = program_dir / "data" / "tables";
    if (std::filesystem::is_directory(beside)) return beside;
#ifdef LEDVORA_SOURCE_DATA_DIR
    return std::filesystem::path(LEDVORA_SOURCE_DATA_DIR) / "tables";
#else
    return beside;
#endif
}

namespace {

// A fingerprint of a text (FNV-1a, 64 bits): enough to see that a shipped text changed.
std::string fingerprint(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

constexpr const char* kManifest = "shipped.lst";

std::map<std::string, std::string> read_manifest(const std::filesystem::path& folder) {
    std::map<std::string, std::string> m;
    std::ifstream in(folder / kManifest);
    std::string name, print;
    while (in >> name >> print) m[name] = print;
    return m;
}

Status write_manifest(const std::filesystem::path& folder, const std::map<std::string, std::string>& m) {
    auto tmp = folder / (std::string(kManifest) + ".tmp");
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (auto& [k, v] : m) out << k << ' ' << v << '\n';
        if (!out) return Error(ErrorKind::Io, "Nem írható: " + tmp.string());
    }
    std::error_code ec;
    std::filesystem::rename(tmp, folder / kManifest, ec);
    if (ec) return Error(ErrorKind::Io, "Nem írható: " + (folder / kManifest).string());
    return {};
}

// A seed table the data folder already has, whose shipped text changed since the folder took it.
// What is the user's stays: an empty table gets the shipped rows, and a table of one record (a
// year's settings) the shipped values of the number fields its record leaves blank; nothing
// else is touched. Done only while nobody has the table open: an error leaves it to the next start.
// True when the table was written anew whole.
Result<bool> refresh_seed(const ShippedTable& t, const std::filesystem::path& existing, CodePage codepage) {
    {
        auto c = table::Cursor::open(existing.string(), table::OpenMode::Exclusive);
        if (!c) return c.error();
        if (c->record_count() > 0) {
            if (t.rows.size() != 1) return false;
            VEXO_TRY(c->go_top());
            if (c->eof()) return false;
            const table::Record record = c->record();
            std::vector<std::pair<int, Value>> fill;
            for (size_t i = 0; i < t.fields.size(); ++i) {
                const int into = c->field_index(t.fields[i].name);
                if (into < 0 || t.rows[0][i].is_null()) continue;
                const char type = c->schema().field(into).type;
                if ((type == 'N' || type == 'F') && record.blank(into)) fill.emplace_back(into, t.rows[0][i]);
            }
            if (fill.empty()) return false;
            for (auto& [field, v] : fill) VEXO_TRY(c->set(field, v));
            if (auto st = c->write_back(); !st.ok()) return Error(st.error().kind, t.file + ": " + st.error().message);
            return false;
        }
    }
    // An empty copy holds nothing of the user's: the shipped table takes its place whole, so that
    // a run stopped half-way leaves the empty copy rather than some of the rows.
    VEXO_TRY(write_shipped_table(t, existing, codepage));
    return true;
}

}  // namespace

InstallReport install_shipped_tables(const std::filesystem::path& dir, const std::filesystem::path& data_folder,
                                     CodePage codepage) {
    InstallReport report;
    auto manifest = read_manifest(data_folder);
    bool changed = false;
    std::error_code ec;
    std::vector<std::filesystem::path> texts;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".txt") texts.push_back(e.path());
    std::sort(texts.begin(), texts.end());
    for (auto& path : texts) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        auto t = parse_shipped_table(text, path.string());
        if (!t) {
            report.failed.push_back(t.error());
            continue;
        }
        if (t->file.empty()) t->file = path.stem().string() + ".dbf";
        std::string key = t->file;
        for (auto& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::string print = fingerprint(text);
        std::filesystem::path existing = resolve_nocase((data_folder / t->file).string());
        bool missing = !exists_nocase(existing.string());
        bool damaged = false;
        if (!missing && !t->seed && manifest[key] == print) {
            // Unchanged text: written again only when the table can no longer be read.
            auto c = table::Cursor::open(existing.string(), table::OpenMode::ReadOnly);
            damaged = !c && c.error().kind == ErrorKind::Format;
        }
        if (!missing && !damaged && manifest[key] == print) continue;
        if (!missing && !damaged && t->seed) {
            // A text changed since the folder took the table: the shipped values it lacks.
            auto whole = refresh_seed(*t, existing, codepage);
            if (!whole) {
                report.failed.push_back(whole.error());
                continue;
            }
            // A table written anew is told like any other, so that it gets its tags again.
            if (*whole) report.written.push_back(t->file);
            manifest[key] = print;
            changed = true;
            continue;
        }
        auto st = write_shipped_table(*t, missing ? data_folder / key : existing, codepage);
        if (!st.ok()) {
            report.failed.push_back(st.error());
            continue;
        }
        report.written.push_back(t->file);
        if (damaged) report.repaired.push_back(t->file);
        manifest[key] = print;
        changed = true;
    }
    if (changed)
        if (auto st = write_manifest(data_folder, manifest); !st.ok()) report.failed.push_back(st.error());
    return report;
}

}  // namespace vexo::shell
