/*
 * Reads one employee's month from two downloaded tables, giving it back complete or refused, and
 * writes suspension periods with a rollback of its own. read_import finds the month's row of day
 * codes, checks it against the codes of the code table, then takes and checks the hour totals. The
 * helpers report trouble through an ImportRead passed by reference: a non-empty refusal means
 * stop, while nullopt alone means no data. write_import_periods works on a cursor the caller has
 * opened and remembers finished writes so it can reverse them.
 */
#include "payroll/month/berb_import.h"

#include <set>

#include "platform/core/path.h"
#include "platform/table/fields.h"

namespace vexo::payroll {

using table::Cursor;
using table::OpenMode;
using table::Record;

namespace {

ImportRead refused(shell::Ikon icon, std::string text) {
    ImportRead r;
    r.icon = icon;
    r.refusal = std::move(text);
    return r;
}

std::string text_field(const Record& r, std::string_view field) {
    const Value v = table::field_of(r, field);
    return v.is_text() ? v.text() : std::string();
}

// The employee's row of the month in the daily codes; nullopt when the table has none (or
// there is no table), the refusal when the table cannot be read or lacks a column.
std::optional<DailyCodes> daily_row(const std::filesystem::path& zorv_path, std::string_view torzsszam,
                                    int ev, int honapx, ImportRead& fault) {
    if (!exists_nocase(zorv_path.string())) return std::nullopt;
    auto z = Cursor::open(zorv_path.string(), OpenMode::ReadOnly);
    if (!z.ok()) {
        fault = refused(shell::Ikon::Hiba, "A letöltött napi adatok (olmzorv.dbf) nem olvashatók: " + z.error().message);
        return std::nullopt;
    }
    // Step 0 checks idoszak and steps 1 to 31 the day fields, nap01 for 1 and nap10 for 10. When
    // torzsszam is missing too, the message names it first.
    for (int i = 0; i <= 31; ++i) {
        const std::string f = i == 0 ? "idoszak" : std::string("nap") + (i < 10 ? "0" : "") + std::to_string(i);
        if (z->field_index(f) < 0 || z->field_index("torzsszam") < 0) {
            fault = refused(shell::Ikon::Hiba, "A letöltött napi adatok táblája (olmzorv.dbf) hibás: hiányzik a(z) " +
                                                   (z->field_index("torzsszam") < 0 ? std::string("torzsszam") : f) +
                                                   " mező. Töltse le újra az adatokat!");
            return std::nullopt;
        }
    }
    (void)z->go_top();
    while (!z->eof()) {
        const Record r = z->record();
        DailyCodes d;
        d.torzsszam = text_field(r, "torzsszam");
        d.idoszak = table::trimmed_of(r, "idoszak");
        // Day i + 1 goes to slot i: nap01 to nap[0], nap31 to nap[30]. The code is not trimmed
        // here, unlike idoszak.
        for (int i = 0; i < 31; ++i) d.nap[size_t(i)] = text_field(r, std::string("nap") + (i < 9 ? "0" : "") + std::to_string(i + 1));
        // The first matching row is taken; a later duplicate is not looked at.
        if (is_month_of(d, torzsszam, ev, honapx)) return d;
        (void)z->skip();
    }
    return std::nullopt;
}

// The employee's hour totals; nullopt when the table is missing or has none. A table that
// cannot be read, or a field of the employee's row that holds no number (the engine's error
// names the record and the field), is the refusal: an hour read as 0 would pay 0 hours.
std::optional<ImportHours> hour_totals(const std::filesystem::path& ber_path, std::string_view torzsszam,
                                       ImportRead& fault) {
    if (!exists_nocase(ber_path.string())) return std::nullopt;
    auto h = Cursor::open(ber_path.string(), OpenMode::ReadOnly);
    if (!h.ok()) {
        fault = refused(shell::Ikon::Hiba, "A letöltött óraadatok (olmber.dbf) nem olvashatók: " + h.error().message);
        return std::nullopt;
    }
    (void)h->go_top();
    while (!h->eof()) {
        const Record r = h->record();
        if (same_staff_number(text_field(r, "torzsszam"), torzsszam)) {
            ImportHours x;
            for (const HourField& f : hour_fields()) {
                const std::string name = f.name;
                auto v = r.get(name);
                // Refuses a field that cannot be read, one that is not numeric and one whose
                // decimal is invalid. In the first case the message uses the engine's text, in the
                // other two it names the record and the field.
                if (!v || !v->is_numeric() || !v->as_decimal().is_valid()) {
                    fault = refused(shell::Ikon::Hiba,
                                    "A letöltött óraadatok (olmber.dbf) hibásak: " +
                                        (v ? "a(z) " + std::to_string(r.recno()) + ". rekord " + name + " mezője nem szám."
                                           : v.error().message) +
                                        " Töltse le újra az adatokat!");
                    return std::nullopt;
                }
                // The field list pairs a column name with a member pointer, so a new hour field
                // needs no change here.
                x.*f.value = v->as_decimal();
            }
            return x;
        }
        (void)h->skip();
    }
    return std::nullopt;
}

}  // namespace

ImportRead read_import(const std::filesystem::path& company, const std::filesystem::path& code_table,
                       std::string_view torzsszam, int ev, int honapx, int month_days) {
    ImportRead fault;
    std::optional<DailyCodes> row = daily_row(company / "olmzorv.dbf", torzsszam, ev, honapx, fault);
    // The refusal has to be tested before the missing row, or an unreadable table would be
    // reported as having no data.
    if (!fault.refusal.empty()) return fault;
    if (!row) return refused(shell::Ikon::Informacio, "Nem találtam adatot a számfejtett alkalmazotthoz!");
    // The whole row first: the day codes, the suspension codes, the hours.
    std::set<std::string, std::less<>> codes;
    {
        auto k = Cursor::open(code_table.string(), OpenMode::ReadOnly);
        if (!k.ok()) return refused(shell::Ikon::Hiba, k.error().message);
        (void)k->go_top();
        while (!k->eof()) {
            const std::string c = table::trimmed_of(k->record(), "kod");
            if (!c.empty()) codes.insert(c);
            (void)k->skip();
        }
    }
    if (std::string f = check_daily_codes(*row, month_days, codes); !f.empty())
        return refused(shell::Ikon::Figyelmeztetes, std::move(f));
    ImportRead read;
    read.row = std::move(*row);
    // Missing hours are no refusal: without olmber.dbf or a row in it, hours stays empty and the
    // day codes are still taken.
    read.hours = hour_totals(company / "olmber.dbf", torzsszam, fault);
    if (!fault.refusal.empty()) return fault;
    if (read.hours)
        if (std::string f = check_hours(*read.hours, torzsszam, month_days); !f.empty())
            return refused(shell::Ikon::Figyelmeztetes, std::move(f));
    return read;
}

Status write_import_periods(Cursor& kiesoido, int n, const std::vector<SuspensionPeriod>& periods,
                            const std::vector<uint32_t>& recnos, const std::vector<PeriodChange>& changes) {
    struct Undo {
        uint32_t recno;
        bool added;
        Date kiesdig;
    };
    std::vector<Undo> done;
    Status st;
    for (const PeriodChange& c : changes) {
        if (c.index >= 0) {
            const uint32_t r = recnos[size_t(c.index)];
            st = kiesoido.go_to(r);
            if (st.ok()) st = kiesoido.set("kiesdig", Value(c.period.kiesdig));
            // Noted after the write has succeeded, so a failed step is not undone itself. The old
            // end date comes from periods, which must still hold the values from before the call,
            // with recnos parallel to it.
            if (st.ok()) done.push_back({r, false, periods[size_t(c.index)].kiesdig});
        } else {
            st = kiesoido.append({{"azonosito", Value(Decimal(n))},
                                  {"kiesokod", Value(c.period.kiesokod)},
                                  {"kiesdtol", Value(c.period.kiesdtol)},
                                  {"kiesdig", Value(c.period.kiesdig)}});
            if (st.ok()) done.push_back({kiesoido.recno(), true, {}});
        }
        if (!st.ok()) break;
    }
    // Takes back the newest write first. A record that cannot be reached is skipped and the rest
    // still undone; the results of the undo are dropped, so the caller gets the error that stopped
    // the writing.
    if (!st.ok())
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (!kiesoido.go_to(it->recno).ok()) continue;
            if (it->added) (void)kiesoido.delete_record();
            else (void)kiesoido.set("kiesdig", Value(it->kiesdig));
        }
    return st;
}

}  // namespace vexo::payroll
