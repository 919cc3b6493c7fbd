#include "payroll/reference/leavedata.h"

#include "payrollcore/loader/line_fields.h"
#include "payroll/reference/beratlstat.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "platform/core/text.h"
#include "platform/core/whole.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

// Reads fields by index, a missing field as blank.
struct Fields {
    const table::Cursor& c;
    std::string text(int f) const {
        if (f < 0) return {};
        auto v = c.get(f);
        return v && v->is_text() ? trim(v->text()) : std::string();
    }
    Decimal number(int f) const {
        if (f < 0) return Decimal(0);
        auto v = c.get(f);
        return v && v->is_numeric() ? v->as_decimal() : Decimal(0);
    }
    int integer(int f) const { return int(vexo::int_of(number(f))); }
    Date date(int f) const {
        if (f < 0) return {};
        auto v = c.get(f);
        return v && v->type() == ValueType::Date ? v->date() : Date();
    }
};

Result<table::Cursor> open_if_there(const std::filesystem::path& folder, std::string_view name, bool required) {
    auto path = table_path(folder, name);
    if (!exists_nocase(path.string())) {
        if (required) return Error(ErrorKind::NotFound, "Hiányzik a(z) " + std::string(name) + ".dbf tábla a könyvelésből.");
        return Error(ErrorKind::NotFound, "");
    }
    return table::Cursor::open(path.string(), table::OpenMode::ReadOnly);
}

}  // namespace

std::string suspension_code_table(int ev) { return std::string(years::legkozelebbi(ev).kiesokodok); }

Result<LeaveData> load_leave_data(const std::filesystem::path& books, const std::filesystem::path& data_folder,
                                  int ev) {
    LeaveData d;
    {
        auto c = open_if_there(books, "alkalm", true);
        if (!c) return c.error();
        (void)c->set_order("nev");
        Fields f{*c};
        int torzs = c->field_index("torzsszam"), jovtip = c->field_index("jovtip"), alap = c->field_index("alapszab"),
            gy = c->field_index("gyszab"), tan = c->field_index("tanszab"),
            rend = c->field_index("rendszab"), beteg = c->field_index("betegszab"), fo = c->field_index("fizszabo"),
            bo = c->field_index("betegszabo");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            LeaveEmployee e;
            static_cast<Person&>(e) = person_from(c->record());
            e.torzsszam = f.text(torzs);
            e.jovtip = f.integer(jovtip);
            e.days = {f.integer(alap), f.integer(gy), f.integer(tan), f.integer(rend), f.integer(beteg)};
            e.fizszabo = f.integer(fo);
            e.betegszabo = f.integer(bo);
            d.employees.push_back(std::move(e));
            VEXO_TRY(c->skip());
        }
    }
    {
        auto c = open_if_there(books, payroll_table(ev), true);
        if (!c) return c.error();
        Fields f{*c};
        int sorsz = c->field_index("sorsz"), ho = c->field_index("ho"), jel = c->field_index("jelenlet"),
            nemt = c->field_index("nemtnap"), bszn = c->field_index("bszn");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            int64_t s = f.number(sorsz).to_int64().value_or(0);
            int month = f.integer(ho);
            if (jel >= 0) {
                auto v = c->get(jel);
                d.months[s].push_back({month, v && v->is_text() ? v->text() : std::string()});
            } else {
                d.months[s].push_back({month, {}});
            }
            LeaveTaken& t = d.taken[s];
            t.nemtnap += f.integer(nemt);
            t.bszn += f.integer(bszn);
            VEXO_TRY(c->skip());
        }
    }
    if (auto c = open_if_there(books, "berjov", false); c) {
        Fields f{*c};
        int sorsz = c->field_index("sorsz"), ho = c->field_index("ho");
        const IncomeLineFields lines(c->schema());
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            IncomeLines l;
            l.ho = f.integer(ho);
            for (int i = 0; i < 10; ++i) {
                l.jc[i] = f.text(lines.jc[size_t(i)]);
                l.ora[i] = f.number(lines.ora[size_t(i)]);
            }
            d.lines[f.number(sorsz).to_int64().value_or(0)].push_back(std::move(l));
            VEXO_TRY(c->skip());
        }
    } else if (!c.error().message.empty()) {
        return c.error();
    }
    if (auto c = open_if_there(books, "kiesoido", false); c) {
        Fields f{*c};
        int az = c->field_index("azonosito"), kod = c->field_index("kiesokod"), tol = c->field_index("kiesdtol"),
            ig = c->field_index("kiesdig");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            d.suspensions[f.number(az).to_int64().value_or(0)].push_back({f.text(kod), f.date(tol), f.date(ig)});
            VEXO_TRY(c->skip());
        }
    } else if (!c.error().message.empty()) {
        return c.error();
    }
    std::string codes = suspension_code_table(ev);
    auto c = open_if_there(books, codes, false);
    if (!c && c.error().message.empty()) c = open_if_there(data_folder, codes, false);
    if (c) {
        Fields f{*c};
        int kod = c->field_index("kod"), megnev = c->field_index("megnev");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            std::string k = f.text(kod);
            if (!d.code_names.count(k)) d.code_names[k] = f.text(megnev);  // the first row of a code
            VEXO_TRY(c->skip());
        }
    }
    return d;
}

}  // namespace vexo::payroll
