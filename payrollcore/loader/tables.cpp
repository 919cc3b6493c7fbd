/*
 * Turns the payroll reference tables of a data folder into in-memory values, and words in
 * Hungarian what a user is told when one is missing. A year's settings start from year_tables,
 * which names the tables; load_settings_record then reads the main record, and number_rows,
 * directly or through brackets, reads the companions. Columns are looked up by name, so their
 * order in a table does not matter. Nothing is kept between calls: each load opens its own
 * read-only cursor, walks it from the top and hands back either a complete result or an Error. The
 * description functions work on the table name alone and open nothing.
 */
#include "payrollcore/loader/tables.h"

#include <algorithm>
#include <cctype>

#include "platform/core/path.h"
#include "platform/core/text.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// above 127 can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The existence check comes first so that an absent file gets the message written for users; a
// file that is there but cannot be opened passes on the cursor's own error.
Result<table::Cursor> open_table(const std::filesystem::path& folder, std::string_view name) {
    auto path = table_path(folder, name);
    if (!exists_nocase(path.string())) return Error(ErrorKind::NotFound, missing_table_message(name));
    auto c = table::Cursor::open(path.string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    return c;
}

Error missing_field(std::string_view table, std::string_view field) {
    return Error(ErrorKind::Format, "A(z) " + std::string(table) + ".dbf táblából hiányzik a(z) " +
                                        std::string(field) + " mező.");
}

// Every record of a table, each field asked for by name as an exact number; with `blanks`, for
// each record which of the fields are blank (no value given yet; they read as 0).
Result<std::vector<std::vector<Decimal>>> number_rows(const std::filesystem::path& folder, std::string_view name,
                                                       const std::vector<std::string_view>& fields,
                                                       std::vector<std::vector<bool>>* blanks = nullptr) {
    auto c = open_table(folder, name);
    if (!c) return c.error();
    // The columns are resolved before the first row is read, so a missing one is reported even
    // when the table is empty. The order of `fields` becomes the order of values in each row, and
    // callers rely on it by position.
    std::vector<int> index;
    for (auto f : fields) {
        int i = c->field_index(f);
        if (i < 0) return missing_field(name, f);
        index.push_back(i);
    }
    std::vector<std::vector<Decimal>> rows;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        std::vector<Decimal> row;
        std::vector<bool> blank;
        const table::Record record = c->record();
        for (int i : index) {
            auto v = c->get(i);
            if (!v) return v.error();
            // A value that is not numeric counts as 0 and does not stop the read; only the blank
            // mark beside it can tell it from a 0 that was typed in.
            row.push_back(v->is_numeric() ? v->as_decimal() : Decimal(0));
            blank.push_back(record.blank(i));
        }
        rows.push_back(std::move(row));
        // Pushed once per record, in step with `rows`, so blanks[i] always describes rows[i].
        if (blanks) blanks->push_back(std::move(blank));
        VEXO_TRY(c->skip());
    }
    return rows;
}

// The rows of a bracket table; a row left wholly blank is a place for a bracket not yet typed in
// and is not read (a table of such rows alone has no bracket).
Result<std::vector<Bracket>> brackets(const std::filesystem::path& folder, std::string_view name) {
    std::vector<std::vector<bool>> blanks;
    auto rows = number_rows(folder, name, {"tol", "ig", "szazalek", "plussz"}, &blanks);
    if (!rows) return rows.error();
    std::vector<Bracket> out;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& b = blanks[i];
        // One filled field is enough to keep a row. The skip makes `out` shorter than `rows`, so
        // positions in the two need not agree.
        if (std::all_of(b.begin(), b.end(), [](bool x) { return x; })) continue;
        const auto& r = (*rows)[i];
        out.push_back({r[0], r[1], r[2], r[3]});
    }
    return out;
}

}  // namespace

std::filesystem::path table_path(const std::filesystem::path& data_folder, std::string_view table) {
    return resolve_nocase((data_folder / (std::string(table) + ".dbf")).string());
}

// Only `berbea` plus exactly two digits gets a year, always in the 2000s: "BERBEA05" gives "a(z)
// 2005. évi ...". Other names get the general wording.
std::string beallitasok_neve(std::string_view table) {
    std::string t(table);
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "berbeall") return "a 2003-ig érvényes bérszámfejtési beállítások";
    if (t.size() == 8 && t.starts_with("berbea") && std::isdigit(static_cast<unsigned char>(t[6])) &&
        std::isdigit(static_cast<unsigned char>(t[7])))
        return "a(z) 20" + t.substr(6) + ". évi bérszámfejtési beállítások";
    return "a bérszámfejtési beállítások";
}

std::string tabla_leiras(std::string_view table) {
    std::string t(table);
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The year written from position `from` to the end of the name, or -1 if that part is empty,
    // has a non-digit or is not two or four long. "csalk12" from 5 gives 2012, "napt2014" from 4
    // gives 2014.
    auto szam = [&](size_t from) {
        const std::string rest = t.substr(from);
        if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
        const int n = std::atoi(rest.c_str());
        return rest.size() == 2 ? 2000 + n : rest.size() == 4 ? n : -1;
    };
    auto evi = [](int ev) { return "a(z) " + std::to_string(ev) + ". évi "; };
    if (t == "berbeall" || (t.starts_with("berbea") && szam(6) > 0)) return beallitasok_neve(t) + " táblája";
    if (t.starts_with("csalk") && szam(5) > 0) return evi(szam(5)) + "családi kedvezmények táblája";
    // Must stand before the general `szjas` test: there "0907" would pass as a four-digit year and
    // the table would be called that of the year 907.
    if (t == "szjas0907") return "a 2009. július 1-jétől érvényes adótábla";
    if (t.starts_with("szjas") && szam(5) > 0) return evi(szam(5)) + "adótábla";
    if (t.starts_with("napt") && szam(4) > 0) return evi(szam(4)) + "munkarend (naptár) táblája";
    if (t == "berszabaly") return "a bérszámfejtési szabályok táblája";
    if (t == "berstat") return "az alkalmazotti státuszok táblája";
    return "a(z) " + t + " tábla";
}

std::string missing_table_message(std::string_view table) {
    return "Hiányzik az adatkönyvtárból " + tabla_leiras(table) +
           ". Futtassa le az Alapadatok menü Állományok rendezése menüpontját a törzsadatokra; ha a tábla utána is "
           "hiányzik, ennek az évnek a bérszámfejtése ebben a programváltozatban nem érhető el.";
}

Result<YearSettings> load_settings_record(const std::filesystem::path& data_folder, std::string_view table) {
    YearSettings s;
    auto c = open_table(data_folder, table);
    if (!c) return c.error();
    VEXO_TRY(c->go_top());
    // An empty table is an error here, since a record of defaults would look like real settings.
    if (c->eof()) return Error(ErrorKind::NotFound, "A(z) " + std::string(table) + ".dbf táblában nincs beállítás.");
    const auto& schema = c->schema();
    const table::Record record = c->record();
    for (int i = 0; i < schema.field_count(); ++i) {
        const auto& f = schema.field(i);
        auto v = c->get(i);
        if (!v) return v.error();
        // A blank number is noted here and still gets its 0 below, so the field exists in the
        // record while a caller can tell "not given" from a given 0.
        if ((f.type == 'N' || f.type == 'F') && record.blank(i)) s.blanks.insert(lower(f.name));
        // The value's own type decides first. The declared field type is the fallback for a value
        // that is neither a number nor a logical: false for L, 0 for the numeric types. A field
        // that fits none of these leaves no entry.
        if (v->is_numeric()) s.numbers[lower(f.name)] = v->as_decimal();
        else if (v->type() == ValueType::Logical) s.flags[lower(f.name)] = v->logical();
        else if (f.type == 'L') s.flags[lower(f.name)] = false;
        else if (f.type == 'N' || f.type == 'F' || f.type == 'Y' || f.type == 'I') s.numbers[lower(f.name)] = Decimal(0);
    }
    return s;
}

Result<std::vector<Bracket>> load_brackets(const std::filesystem::path& data_folder, std::string_view table) {
    return brackets(data_folder, table);
}

// An empty companion name in year_tables means the year has no such table, and that part of the
// result stays empty. A companion that is named but cannot be read fails the whole load.
Result<YearSettings> load_year_settings(const std::filesystem::path& data_folder, int ev, bool stamps) {
    auto t = year_tables(ev);
    if (!t) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
    auto record = load_settings_record(data_folder, t->berbeall);
    if (!record) return record.error();
    YearSettings s = std::move(*record);
    s.tables = *t;
    if (!t->szjasav.empty()) {
        auto b = brackets(data_folder, t->szjasav);
        if (!b) return b.error();
        s.brackets = std::move(*b);
    }
    if (!t->szjasav2.empty()) {
        auto b = brackets(data_folder, t->szjasav2);
        if (!b) return b.error();
        s.brackets_july = std::move(*b);
    }
    if (!t->csalkedv.empty()) {
        std::vector<std::vector<bool>> blanks;
        auto rows = number_rows(data_folder, t->csalkedv, {"gysz", "cskedv"}, &blanks);
        if (!rows) return rows.error();
        // More than three rows are accepted and all kept. Blank rows count and are not dropped as
        // in brackets(), because a row's position stands for the number of children.
        if (rows->size() < 3)
            return Error(ErrorKind::Format, "A(z) " + t->csalkedv + ".dbf táblában három sor kell legyen (1, 2, 3 vagy több gyermek).");
        // The second field asked for is `cskedv`, so blanks[i][1] records whether the allowance
        // itself was left blank.
        for (size_t i = 0; i < rows->size(); ++i) s.family.push_back({(*rows)[i][0], (*rows)[i][1], blanks[i][1]});
    }
    // With `stamps` false the table is not even opened, so its absence cannot fail the load.
    if (stamps && !t->alkmv.empty()) {
        auto rows = number_rows(data_folder, t->alkmv, {"osszegtol", "osszegig", "ktjegy"});
        if (!rows) return rows.error();
        for (auto& r : *rows) s.stamps.push_back({r[0], r[1], r[2]});
    }
    return s;
}

// A flag the table has no column for reads as false. The keys are stored in lower case and `name`
// is compared as given, so it must be lower case too.
bool LegalStatus::flag(std::string_view name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

Result<std::vector<LegalStatus>> load_statuses(const std::filesystem::path& data_folder) {
    auto c = open_table(data_folder, "berstat");
    if (!c) return c.error();
    int skod = c->field_index("skod"), megnev = c->field_index("megnev");
    if (skod < 0) return missing_field("berstat", "skod");
    if (megnev < 0) return missing_field("berstat", "megnev");
    std::vector<int> logical;
    // Flags are gathered by column type, not from a list of names, so a logical column added to
    // the table shows up without a change here.
    for (int i = 0; i < c->schema().field_count(); ++i)
        if (c->schema().field(i).type == 'L') logical.push_back(i);
    std::vector<LegalStatus> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        LegalStatus st;
        auto code = c->get(skod);
        auto name = c->get(megnev);
        if (!code) return code.error();
        if (!name) return name.error();
        st.skod = trim(code->is_text() ? code->text() : "");
        st.megnev = trim(name->is_text() ? name->text() : "");
        for (int i : logical) {
            auto v = c->get(i);
            if (!v) return v.error();
            // A logical field with no value reads as false.
            st.flags[lower(c->schema().field(i).name)] = v->type() == ValueType::Logical && v->logical();
        }
        out.push_back(std::move(st));
        VEXO_TRY(c->skip());
    }
    return out;
}

// Returns a copy, of the first match if a code occurs twice. For an unknown code the result still
// carries the trimmed code that was asked for.
LegalStatus find_status(const std::vector<LegalStatus>& statuses, std::string_view skod) {
    std::string key = trim(skod);
    for (const auto& s : statuses)
        if (s.skod == key) return s;
    LegalStatus none;
    none.skod = key;
    return none;
}

// A month outside 1-12 gives a default MonthDays instead of indexing past the array. The year
// settles the length of February, and the caller must supply it because the calendar keeps only
// its table name.
MonthDays WorkCalendar::month_days(int month, int year) const {
    if (month < 1 || month > 12) return {};
    return count_month(months[size_t(month - 1)], Date::days_in_month(year, month));
}

Result<WorkCalendar> load_calendar(const std::filesystem::path& data_folder, int ev) {
    auto name = calendar_table(ev);
    if (!name) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
    auto c = open_table(data_folder, *name);
    if (!c) return c.error();
    WorkCalendar cal;
    // The table can belong to another year than `ev`: 2023 is served from the calendar of 2022.
    // This name tells which one was read.
    cal.table = *name;
    VEXO_TRY(c->go_top());
    if (c->eof()) return Error(ErrorKind::NotFound, "A(z) " + *name + ".dbf táblában nincs naptár.");
    for (int m = 1; m <= 12; ++m) {
        // Builds the two-digit column name: month 3 gives "h03", month 12 gives "h12".
        std::string field = std::string("h") + char('0' + m / 10) + char('0' + m % 10);
        int i = c->field_index(field);
        if (i < 0) return missing_field(*name, field);
        auto v = c->get(i);
        if (!v) return v.error();
        // Only blanks at the end are cut. A character's position is its day of the month, so
        // trimming the front would shift every day.
        std::string s = v->is_text() ? v->text() : "";
        while (!s.empty() && s.back() == ' ') s.pop_back();
        cal.months[size_t(m - 1)] = std::move(s);
    }
    return cal;
}

Result<std::map<std::string, Decimal, std::less<>>> berszabaly(const std::filesystem::path& data_folder,
                                                                std::string_view ev,
                                                                const std::vector<std::string>& kulcsok) {
    const std::string path = (data_folder / "berszabaly.dbf").string();
    if (!exists_nocase(path))
        return Error(ErrorKind::NotFound, "Hiányzik a berszabaly.dbf tábla a program mappájából.");
    auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
    if (!c.ok()) return c.error();
    std::map<std::string, Decimal, std::less<>> found;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        // A field that cannot be read only makes its row not match; if the row held a wanted key,
        // the check after the loop reports that key as missing.
        const table::Record r = c->record();
        auto e = r.get("ev");
        auto k = r.get("kulcs");
        auto v = r.get("ertek");
        // Only the table's side is trimmed, so `ev` must come without blanks around it.
        if (e && e->is_text() && trim(e->text()) == ev && k && k->is_text() && v && v->is_numeric()) {
            const std::string key = trim(k->text());
            // Where a key occurs twice for the same `ev`, the later row wins.
            for (const std::string& want : kulcsok)
                if (want == key) found[key] = v->as_decimal();
        }
        VEXO_TRY(c->skip());
    }
    // Runs after the whole table is read, as the rows may stand in any order. The error names the
    // first missing key in the order of `kulcsok`.
    for (const std::string& want : kulcsok)
        if (!found.contains(want))
            return Error(ErrorKind::NotFound, "A berszabaly.dbf táblából hiányzik a(z) " + std::string(ev) + " " + want +
                                                  " szabály.");
    return found;
}

}  // namespace vexo::payroll
