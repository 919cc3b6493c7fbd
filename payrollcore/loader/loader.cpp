/*
 * Turns the payroll tables into the structs the computation works on, and a Month back into field
 * values for writing. load_rules does the largest part: it picks the year's rules, reads the
 * settings record, checks the brackets and then takes the figures from load_figures, leaving at
 * the first step that fails. Pay titles and type names are read apart from it, by the same scan
 * helper. The employee and person converters look fields up by name through macro lists, so a
 * struct member and its table field must share one name. Nothing is remembered between calls.
 */
#include "payrollcore/loader/loader.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "payrollcore/computation/generation.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"


namespace vexo::payroll {

using table::Cursor;
using table::OpenMode;
using table::Record;

namespace {

std::string file_name(const std::filesystem::path& p) { return p.filename().string(); }

// Tests for the file before opening it, without regard to letter case, so that an absent table
// gets the message made for that case and not the cursor's own error.
Result<Cursor> open_read(const std::filesystem::path& p) {
    if (!exists_nocase(p.string())) return Error(ErrorKind::NotFound, missing_table_message(p.stem().string()));
    return Cursor::open(p.string(), OpenMode::ReadOnly);
}

using table::bool_of;
using table::date_of;
using table::field_of;
using table::number_of;
using table::rtrimmed_of;
using table::whole_of;

// Visits every record of a table in storage order.
template <typename F>
Status each_record(Cursor& c, F&& f) {
    // The callback returns nothing, so it cannot end the scan: a caller that finds a fault has to
    // note it outside and look at it afterwards, as load_figures does. Deleted records are handed
    // over too; leaving them out is the callback's task. A failed move ends the scan with its
    // error.
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        f(c.record());
        VEXO_TRY(c.skip());
    }
    return {};
}

// The settings the year's generation reads: a field the record lacks, or one left blank that
// every month reads, stops the opening with one message naming every such field by its caption
// in the settings form (`caption`; its name where none is given) and the menu that reaches it. A
// blank field that only some months read is noted in the rules; the line that needs it says so.
std::string named(std::string_view field, const SettingCaption& caption) {
    // Falls back to the field's own name both when no caption function was given and when the
    // function answers with an empty text, so the message never shows empty quotation marks.
    std::string c = caption ? caption(field) : std::string();
    return "„" + (c.empty() ? std::string(field) : c) + "”";
}

// The settings of the year; `blank` gets the sentence naming the blank fields every month reads
// (the opening stops on it, with the bracket tables' faults beside it).
Result<Settings> settings_of(const YearSettings& ys, const Generation& g, const SettingCaption& caption,
                             std::set<std::string, std::less<>>& blanks, std::string& blank_sentence) {
    // Absent and blank fields are gathered over the whole list before anything is reported, so one
    // message can name them together. A blank field goes either to `blanks`, where the opening
    // continues, or to `blank`, which stops it.
    std::string lacking, blank;
    auto add = [](std::string& list, const std::string& f) { list += (list.empty() ? "" : ", ") + f; };
    for (const SettingUse& u : g.settings) {
        if (!ys.has(u.field)) add(lacking, std::string(u.field));
        else if (ys.blank(u.field)) {
            if (u.blank_ok) blanks.emplace(u.field);
            else add(blank, named(u.field, caption));
        }
    }
    // The settings named as the user knows them, never by their table's file.
    const std::string nev = beallitasok_neve(ys.tables.berbeall);
    const std::string blank_text = "A bérszámfejtés nem indítható: " + nev + " között nincs kitöltve " + blank + ".";
    // Absent fields fail here at once, with the blank ones told in the same text. When fields are
    // only blank the function still succeeds and hands the sentence back, because load_rules has
    // yet to add the faults of the bracket tables to it.
    if (!lacking.empty()) {
        std::string text = "A bérszámfejtés nem indítható: " + nev + " táblájából hiányzik a(z) " + lacking + " mező.";
        if (!blank.empty()) text += " " + blank_text;
        return Error(ErrorKind::NotFound, text);
    }
    if (!blank.empty())
        blank_sentence = blank_text;
    Settings s;
    // A name without a Decimal member in Settings gives null and is passed over. The loop after
    // this one goes over the same list again and overwrites the logical fields with 1 or 0, so it
    // has to stay second.
    for (const SettingUse& u : g.settings)
        if (Decimal* d = s.field(u.field)) *d = ys.number(u.field);
    // A logical setting (2004-2006 `minvalljar`) reads as 1 when set.
    for (const SettingUse& u : g.settings)
        if (Decimal* d = s.field(u.field); d && ys.flags.contains(u.field)) *d = Decimal(ys.flag(u.field) ? 1 : 0);
    return s;
}

// Ties a rule's key in the table to the member it fills. The pointer to member lets load_figures
// store a figure through one loop instead of a branch per key.
struct FigureKey {
    std::string_view key;
    Decimal Figures::*member;
};

// Built from the same macro list that supplies the member names, so a figure added to that list is
// both read from the table and tested for presence without a change here.
constexpr FigureKey kFigureKeys[] = {
#define X(member, key) {key, &Figures::member},
    VEXO_PAYROLL_FIGURES(X)
#undef X
};

}  // namespace

Result<Figures> load_figures(const std::filesystem::path& p, int ev_szam, const YearRules& year) {
    const std::string evjegyek = years::szoveg(ev_szam);  // as the rule table's `ev` column holds it
    auto c = open_read(p);
    if (!c.ok()) return c.error();
    const table::Schema& sc = c->schema();
    const int ev = sc.find("ev"), kulcs = sc.find("kulcs"), kod = sc.find("kod"), ertek = sc.find("ertek"),
              maxmod = sc.find("maxmod"), maxert = sc.find("maxert"), kesobbi = sc.find("kesobbi"),
              napok = sc.find("napok"), napokkieg = sc.find("napokkieg"), szkjalap = sc.find("szkjalap");
    // A position of -1 means the table lacks the field. All ten are required, even those that only
    // the allowance types use, since a shorter structure would otherwise be read as empty values.
    for (int i : {ev, kulcs, kod, ertek, maxmod, maxert, kesobbi, napok, napokkieg, szkjalap})
        if (i < 0) return Error(ErrorKind::Format, "A(z) " + file_name(p) + " tábla szerkezete hibás, a bérszámfejtés nem indítható");

    Figures f;
    std::set<std::string> seen;
    std::string fault;
    // Keeps the first fault only; later ones are dropped while the scan runs on to its end. The
    // text is turned into an error after the scan.
    auto bad = [&](const std::string& what) {
        if (fault.empty()) fault = "A(z) " + file_name(p) + " tábla hibás: " + what + ", a bérszámfejtés nem indítható";
    };
    VEXO_TRY(each_record(*c, [&](const Record& r) {
        // Rows of other years are left before any test, so a duplicate or an unknown key among
        // them does not stop this year.
        if (r.deleted() || rtrimmed_of(field_of(r, ev)) != evjegyek) return;
        const std::string key = rtrimmed_of(field_of(r, kulcs));
        const std::string code(trimmed(rtrimmed_of(field_of(r, kod))));
        const Decimal value = number_of(field_of(r, ertek));
        // Key and code together identify a row: TIPUS with code 01 gives "TIPUS|01" and with 02
        // gives "TIPUS|02", which may stand side by side, while a second "TIPUS|01" is a fault.
        // The bar keeps the two parts apart, and a row without a code ends in it.
        if (!seen.insert(key + "|" + code).second) {
            bad(evjegyek + ". évi " + key + (code.empty() ? "" : " " + code) + " kétszer szerepel");
            return;
        }
        if (key == "TIPUS") {
            AllowanceType t;
            t.kod = code;
            t.rate = value;
            // The letter decides how the cap in `maxert` is to be understood. An unknown letter
            // notes a fault and the type is still stored, which has no effect: the noted fault
            // makes the whole load fail after the scan.
            const std::string kind = rtrimmed_of(field_of(r, maxmod));
            if (kind == "M") t.cap_kind = CapKind::MinimumWage;
            else if (kind == "H") t.cap_kind = CapKind::WeeklyHours;
            else if (kind == "F") t.cap_kind = CapKind::Fixed;
            else bad(evjegyek + ". évi " + code + " kedvezménytípus plafonjának módja ismeretlen");
            t.cap = number_of(field_of(r, maxert));
            t.later_rate = number_of(field_of(r, kesobbi));
            t.days = whole_of(field_of(r, napok));
            t.days_extra = whole_of(field_of(r, napokkieg));
            t.lowers_vocational = whole_of(field_of(r, szkjalap));
            f.types.emplace(code, t);
            return;
        }
        if (key == "POTLEK") {
            f.supplements.emplace(code, value);
            return;
        }
        // The figures are tried before the list of keys that other forms read. A key standing in
        // both is therefore stored as a figure, and the list below only keeps the remaining known
        // keys from being reported as unknown.
        for (const FigureKey& k : kFigureKeys)
            if (k.key == key) {
                f.*k.member = value;
                return;
            }
        // Rows other forms read: the monthly declarations (the allowance rows of sheet 1408-12; the
        // minimum wage and the tax rates of the declarations of 2010 and 2011, years without a
        // payroll settings file of their own; the relief-row hours and days and the dividend rates
        // of 2008-2009), the producers' declarations (their tax rates), and the company-car, phone
        // and representation computations (benefits/cars).
        static constexpr std::string_view kMasoke[] = {"M08KEDV",   "OSTADO",    "MINBER",    "OSZTADO",
                                                       "KULONADO",  "KULONJAR",  "KIVONTADO", "INGATLADO",
                                                       "EHOORAMIN", "EHOORAMAX", "EHORESZ",   "EHONAPOK",
                                                       "OSZTADO431", "OSZTADO432"};
        if (std::find(std::begin(kMasoke), std::end(kMasoke), key) != std::end(kMasoke) || key.starts_with("CADO09") ||
            key.starts_with("TEL"))
            return;
        bad(evjegyek + ". évi ismeretlen szabály: " + key);
    }));
    if (!fault.empty()) return Error(ErrorKind::Format, fault);
    // Presence is tested by "key|", the form a row without a code leaves in `seen`; a row of the
    // same key with a code does not satisfy it. Only the figures the generation asks for are
    // required, so others may be absent and keep their initial value.
    for (const FigureKey& k : kFigureKeys)
        if (year.generation->needs_figure(k.key, year) && !seen.contains(std::string(k.key) + "|"))
            return Error(ErrorKind::NotFound, "A(z) " + file_name(p) + " táblából hiányzik a(z) " + evjegyek + ". évi " +
                                                  std::string(k.key) + " szabály, a bérszámfejtés nem indítható");
    // Comes after the presence test, so the generation judges the values together only once the
    // figures it needs are known to have been read.
    if (const std::string fault = year.generation->check_figures(f); !fault.empty())
        return Error(ErrorKind::Format, "A(z) " + file_name(p) + " táblában a(z) " + evjegyek + ". évi szabályok közül " +
                                            fault + ", a bérszámfejtés nem indítható");
    return f;
}

Result<Rules> load_rules(const std::filesystem::path& data_folder, int ev, const YearRules* rules_of,
                         const SettingCaption& caption) {
    // Rules given by the caller take precedence over those looked up for `ev`. From here `ev`
    // still selects the data tables, while `y->year` selects the rule rows; the two can differ.
    const YearRules* y = rules_of ? rules_of : year_rules(ev);
    if (!y) return Error(ErrorKind::NotFound, "A(z) " + years::szoveg(ev) + ". év bérszámfejtése ebben a programban nem érhető el");
    const Generation& g = *y->generation;
    Rules rules;
    rules.year = *y;
    // The family-allowance table only where the generation reads it.
    Result<YearSettings> ys = Error(ErrorKind::NotFound, "");
    // Two ways to the settings: the full load brings the family table and brackets along, the
    // other reads the settings record alone. On the second way the table names of the generation
    // must replace the year's before the record is read, and they are kept in `ys->tables`, since
    // the bracket step and the messages below take the names from there.
    if (g.family_table || g.bracket_tables) {
        ys = load_year_settings(data_folder, ev, false);
    } else {
        auto t = year_tables(ev);
        if (!t) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
        if (!g.settings_table.empty()) t->berbeall = g.settings_table;
        if (!g.checked_brackets.empty()) t->szjasav2 = g.checked_brackets;
        ys = load_settings_record(data_folder, t->berbeall);
        if (ys.ok()) ys->tables = *t;
    }
    if (!ys.ok()) return ys.error();
    std::string faults;  // what stops the opening besides a missing field: told at once, together
    // Absent fields return from here at once. Blank ones only fill `faults`, so that the user
    // learns of them and of faulty brackets in a single message.
    auto settings = settings_of(*ys, g, caption, rules.blank_settings, faults);
    if (!settings.ok()) return settings.error();
    rules.settings = *settings;
    rules.settings_table = ys->tables.berbeall;
    rules.family = std::move(ys->family);
    // The income-tax brackets of the years that tax by brackets (2001-2010; 2009 also those from
    // July): each table checked once here, a faulty one stops the form by its name. 2007-2009 read
    // theirs with the year's settings, the other years here.
    if (g.bracket_table || g.bracket_tables) {
        if (ys->tables.szjasav.empty())
            return Error(ErrorKind::NotFound, "A(z) " + years::szoveg(ev) + ". évnek nincs SZJA-sávtáblája, a bérszámfejtés nem indítható");
        // Read here only for a generation that sets `bracket_table`; with `bracket_tables` the
        // rows already came with the settings above.
        if (g.bracket_table) {
            auto rows = load_brackets(data_folder, ys->tables.szjasav);
            if (!rows.ok()) return rows.error();
            ys->brackets = std::move(*rows);
        }
        // The second table, for the brackets from July, is read only when the generation names
        // one. In the check that follows, a table without a name is skipped, so a year with one
        // table is not faulted for an empty second one. The sentence that payroll cannot start is
        // added only to the first fault, as the blank settings' sentence already ends with it.
        if (!g.checked_brackets.empty()) {
            auto rows = load_brackets(data_folder, g.checked_brackets);
            if (!rows.ok()) return rows.error();
            ys->brackets_july = std::move(*rows);
        }
        // Each table named as the settings form heads its grid ("SZJA sávok").
        for (const auto& [rows, alias, table] : {std::tuple{&ys->brackets, "szjasav", ys->tables.szjasav},
                                                 std::tuple{&ys->brackets_july, "szjasav2", ys->tables.szjasav2}})
            if (!table.empty())
                if (auto fault = bracket_table_fault(*rows, caption && !caption(alias).empty() ? named(alias, caption)
                                                                                               : table + ".dbf"))
                    faults += (faults.empty() ? *fault + " A bérszámfejtés nem indítható." : " " + *fault);
        rules.brackets = std::move(ys->brackets);
        rules.brackets_july = std::move(ys->brackets_july);
    }
    // The advice to open the settings form is added only when the generation says that form can
    // edit these settings.
    if (!faults.empty())
        return Error(ErrorKind::Format, faults + (g.settings_form_edits ? " " + std::string(kSettingsMenuAdvice) : ""));
    // The rule rows of the year the rules serve (the years to 2001 read those of 2001).
    auto figures = load_figures(table_path(data_folder, kRulesTable), y->year, *y);
    if (!figures.ok()) return figures.error();
    rules.figures = std::move(*figures);
    // The contribution year's own figures (the January leavers of 2010 take those of 2009),
    // checked as that year's form checks them.
    if (g.contribution_year) {
        // The other year's rows are loaded in full under that year's own rules, but only the
        // members listed in `contribution_figures` are copied over. The remaining figures stay
        // those of the year read before.
        const YearRules* cy = year_rules(g.contribution_year);
        if (!cy) return Error(ErrorKind::NotFound, "A(z) " + years::szoveg(g.contribution_year) + ". év szabályai nem érhetők el");
        auto more = load_figures(table_path(data_folder, kRulesTable), g.contribution_year, *cy);
        if (!more.ok()) return more.error();
        for (Decimal Figures::*member : g.contribution_figures) rules.figures.*member = (*more).*member;
    }
    // Runs last because it receives the rules with settings, brackets and figures all in place; a
    // step moved behind it would be hidden from it.
    if (g.complete) g.complete(rules);
    return rules;
}

Result<Titles> load_titles(const std::filesystem::path& p) {
    auto c = open_read(p);
    if (!c.ok()) return c.error();
    const table::Schema& sc = c->schema();
    const int jckod = sc.find("jckod"), megnev = sc.find("megnev"), jc = sc.find("jc"), jovalapja = sc.find("jovalapja"),
              szammod = sc.find("szammod"), jovszorzo = sc.find("jovszorzo"), szja16 = sc.find("szja16"),
              szja162 = sc.find("szja162"), szja25 = sc.find("szja25");
    // Only the code and `jc` are indispensable. The other fields may be absent from a table, and
    // their positions of -1 then yield empty values in the scan.
    if (jckod < 0 || jc < 0)
        return Error(ErrorKind::Format, "A(z) " + file_name(p) + " táblából hiányzik a jckod vagy a jc mező, a bérszámfejtés nem indítható");
    Titles titles;
    VEXO_TRY(each_record(*c, [&](const Record& r) {
        const std::string code(trimmed(rtrimmed_of(field_of(r, jckod))));
        // A row without a code could not be looked up by anyone, so it is passed over rather than
        // treated as a fault.
        if (code.empty()) return;
        PayTitle t;
        t.megnev = rtrimmed_of(field_of(r, megnev));
        t.jc = whole_of(field_of(r, jc));
        t.jovalapja = whole_of(field_of(r, jovalapja));
        t.szammod = whole_of(field_of(r, szammod));
        t.jovszorzo = number_of(field_of(r, jovszorzo));
        t.szja16 = bool_of(field_of(r, szja16));
        t.szja162 = bool_of(field_of(r, szja162));
        t.szja25 = bool_of(field_of(r, szja25));
        titles.emplace(code, std::move(t));
    }));
    return titles;
}

StatusFlags status_flags(const LegalStatus& status) {
    StatusFlags s;
// The macro writes one assignment per flag and uses the name twice, as the member and as the text
// passed to `flag`. Renaming a member in the list thus changes which flag is asked for.
#define X(f) s.f = status.flag(#f);
    VEXO_STATUS_FLAGS(X)
#undef X
    return s;
}

Result<std::map<std::string, std::string, std::less<>>> load_type_names(const std::filesystem::path& p) {
    auto c = open_read(p);
    if (!c.ok()) return c.error();
    const int kod = c->schema().find("kod"), mnrovid = c->schema().find("mnrovid");
    if (kod < 0 || mnrovid < 0)
        return Error(ErrorKind::Format, "A(z) " + file_name(p) + " táblából hiányzik a kod vagy az mnrovid mező, a bérszámfejtés nem indítható");
    std::map<std::string, std::string, std::less<>> names;
    VEXO_TRY(each_record(*c, [&](const Record& r) {
        // With two rows of one code the first in storage order stays, because emplace on a map
        // leaves an existing entry alone.
        names.emplace(std::string(trimmed(rtrimmed_of(field_of(r, kod)))), rtrimmed_of(field_of(r, mnrovid)));
    }));
    return names;
}

Employee employee_from(const Record& r) {
    const table::Schema& sc = r.schema();
    Employee e;
    // Assigns the Person part of the employee alone, so both structs get personal data by the same
    // conversions. The macro lists below then fill the members Employee adds.
    static_cast<Person&>(e) = person_from(r);
#define X(f) e.f = whole_of(field_of(r, sc.find(#f)));
    VEXO_EMPLOYEE_INTS(X)
#undef X
#define X(f) e.f = number_of(field_of(r, sc.find(#f)));
    VEXO_EMPLOYEE_NUMBERS(X)
#undef X
#define X(f) e.f = bool_of(field_of(r, sc.find(#f)));
    VEXO_EMPLOYEE_FLAGS(X)
#undef X
#define X(f) e.f = date_of(field_of(r, sc.find(#f)));
    VEXO_EMPLOYEE_DATES(X)
#undef X
#define X(f) e.f = rtrimmed_of(field_of(r, sc.find(#f)));
    VEXO_EMPLOYEE_TEXTS(X)
#undef X
    return e;
}

Person person_from(const Record& r) {
    const table::Schema& sc = r.schema();
    Person p;
// The name in the list serves as member and as field name. A misspelt one raises no error here:
// find gives -1 and the member is left empty, as with a field the table really lacks.
#define X(f) p.f = table::int_of(field_of(r, sc.find(#f)));
    VEXO_PERSON_INTS(X)
#undef X
#define X(f) p.f = table::trimmed_of(field_of(r, sc.find(#f)));
    VEXO_PERSON_TEXTS(X)
#undef X
#define X(f) p.f = date_of(field_of(r, sc.find(#f)));
    VEXO_PERSON_DATES(X)
#undef X
    return p;
}

Person person_from(const table::Cursor* c) { return c && !c->eof() ? person_from(c->record()) : Person{}; }

Result<Person> checked_person_from(const Record& r) {
    const table::Schema& sc = r.schema();
    // person_from has no way to report an unreadable field, so each personal field is read once
    // here beforehand. A field absent from the table is passed over and is no error.
    for (const char* f : {
#define X(f) #f,
             VEXO_PERSON_INTS(X) VEXO_PERSON_TEXTS(X) VEXO_PERSON_DATES(X)
#undef X
         })
        if (const int i = sc.find(f); i >= 0)
            if (auto v = r.get(i); !v) return v.error();
    return person_from(r);
}

// Walks the common field list and takes each field from the record of its own table. A null record
// leaves its members in `m` as they stand, so the two halves of a month can be filled by separate
// calls.
void month_from(Month& m, const Record* ber, const Record* berjov) {
    for (const FieldRef& f : fields()) {
        const Record* r = f.table == FieldRef::Table::Ber ? ber : berjov;
        if (!r) continue;
        const Value v = field_of(*r, r->schema().find(f.name));
        if (f.is_flag())
            *f.flag(m) = bool_of(v);
        else if (f.is_number())
            *f.number(m) = number_of(v);
        else
            *f.text(m) = rtrimmed_of(v);
    }
}

// The reverse of month_from for one of the two tables, choosing the type by the same order of
// tests. Fields the schema lacks are left out, so the result names only fields the table can take.
table::FieldValues record_values(const Month& m, FieldRef::Table which, const table::Schema& schema) {
    table::FieldValues out;
    for (const FieldRef& f : fields()) {
        if (f.table != which || schema.find(f.name) < 0) continue;
        if (f.is_flag())
            out.emplace_back(std::string(f.name), Value(*f.flag(m)));
        else if (f.is_number())
            out.emplace_back(std::string(f.name), Value(*f.number(m)));
        else
            out.emplace_back(std::string(f.name), Value(*f.text(m)));
    }
    return out;
}

}  // namespace vexo::payroll
