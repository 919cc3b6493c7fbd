#include "payroll/reference/berszabossz.h"

#include "shell/listak.h"
#include "platform/core/text.h"
#include "platform/table/structure.h"

namespace vexo::payroll {

namespace {

std::vector<table::FieldDef> summary_fields() {
    return {{"nyomtat", 'L', 1},    {"nev", 'C', 60},       {"torzsszam", 'C', 12},  {"adoazon", 'C', 10},
            {"alapszab", 'N', 3},   {"gyszab", 'N', 3},     {"tanszab", 'N', 3},     {"rendszab", 'N', 3},
            {"fizszab", 'N', 3},    {"fizszabo", 'N', 5},   {"fszkiveve", 'N', 3},   {"fszkiveveo", 'N', 5},
            {"betegszab", 'N', 3},  {"betegszabo", 'N', 3}, {"bszkiveve", 'N', 3},   {"bszkiveveo", 'N', 5}};
}

}  // namespace

Result<std::unique_ptr<Berszabossz>> Berszabossz::open(const std::filesystem::path& books,
                                                       const std::filesystem::path& data_folder, int ev,
                                                       Date today) {
    auto d = load_leave_data(books, data_folder, ev);
    if (!d) return d.error();
    return std::make_unique<Berszabossz>(std::move(*d), today);
}

Berszabossz::Berszabossz(LeaveData data, Date today) : data_(std::move(data)), today_(today) { feltolt(true); }

void Berszabossz::feltolt(bool skip_leavers) {
    skip_leavers_ = skip_leavers;
    rows_.clear();
    for (const auto& e : data_.employees) {
        if (e.jovtip != 1) continue;
        if (skip_leavers && !e.kilepdat.is_empty() && e.kilepdat < today_) continue;
        LeaveSummaryRow r;
        r.nev = e.nev;
        r.torzsszam = e.torzsszam;
        r.adoazon = e.adoazon;
        r.alapszab = e.days.alapszab;
        r.gyszab = e.days.gyszab;
        r.tanszab = e.days.tanszab;
        r.rendszab = e.days.rendszab;
        r.betegszab = e.days.betegszab;
        r.fizszab = r.alapszab + r.gyszab + r.tanszab + r.rendszab;
        r.fizszabo = e.fizszabo;
        r.betegszabo = e.betegszabo;
        if (auto t = data_.taken.find(e.sorsz); t != data_.taken.end()) {
            r.fszkiveve = t->second.nemtnap;
            r.bszkiveve = t->second.bszn;
        }
        if (auto l = data_.lines.find(e.sorsz); l != data_.lines.end()) {
            LeaveHours h = szaboraossz(l->second);
            r.fszkiveveo = h.fszkiveveo;
            r.bszkiveveo = h.bszkiveveo;
        }
        rows_.push_back(std::move(r));
    }
}

void Berszabossz::tick(int row, bool on) {
    if (row >= 0 && row < int(rows_.size())) rows_[size_t(row)].nyomtat = on;
}

void Berszabossz::select_all(bool on) {
    for (auto& r : rows_) r.nyomtat = on;
}

void Berszabossz::filter(std::string_view text) {
    std::string t = trim(text);
    for (auto& r : rows_) r.nyomtat = t.empty() || r.torzsszam.find(t) != std::string::npos;
}

Result<table::Cursor> Berszabossz::copy(bool printing, const std::filesystem::path& folder) const {
    auto t = table::create_temp(folder.string(), summary_fields());
    if (!t) return t.error();
    for (const auto& r : rows_) {
        if (printing && !r.nyomtat) continue;
        auto n = [](int v) { return Value(Decimal(v)); };
        VEXO_TRY(t->append({{"nyomtat", Value(r.nyomtat)},  {"nev", Value(r.nev)},
                            {"torzsszam", Value(r.torzsszam)}, {"adoazon", Value(r.adoazon)},
                            {"alapszab", n(r.alapszab)},     {"gyszab", n(r.gyszab)},
                            {"tanszab", n(r.tanszab)},       {"rendszab", n(r.rendszab)},
                            {"fizszab", n(r.fizszab)},       {"fizszabo", n(r.fizszabo)},
                            {"fszkiveve", n(r.fszkiveve)},   {"fszkiveveo", Value(r.fszkiveveo)},
                            {"betegszab", n(r.betegszab)},   {"betegszabo", n(r.betegszabo)},
                            {"bszkiveve", n(r.bszkiveve)},   {"bszkiveveo", Value(r.bszkiveveo)}}));
    }
    VEXO_TRY(t->go_top());
    return t;
}

std::string leave_summary_export_name(std::string_view aktazon) {
    return shell::dated_name(trim(aktazon) + "_szabadságösszesítő_");
}

}  // namespace vexo::payroll
