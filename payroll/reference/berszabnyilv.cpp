/*
 * Keeps the list of leave periods of the selected employee and copies it into a temporary table
 * for printing. The list is derived data: choosing an employee or switching the suspensions
 * rebuilds it through feltolt() from the data read by open(), while sort() only reorders what is
 * there. The order is remembered, so a rebuilt list comes out sorted as before.
 */
#include "payroll/reference/berszabnyilv.h"

#include "platform/table/structure.h"

namespace vexo::payroll {

namespace {

// The first `n` characters of a UTF-8 text.
std::string first_chars(const std::string& s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how long the character is: ő begins with 0xC5, below 0xE0, so i
        // moves by 2. Cutting by bytes could split such a letter.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++count;
    }
    return s.substr(0, std::min(i, s.size()));
}

}  // namespace

std::vector<table::FieldDef> leave_period_fields() {
    // `megnev` is as wide as the 30 characters print_rows() cuts names to; change both together.
    return {{"kiesokod", 'C', 2},   {"megnev", 'C', 30},    {"datumtol", 'D', 8}, {"datumig", 'D', 8},
            {"maxnapok", 'N', 3}, {"napokszama", 'N', 3}, {"maradek", 'N', 4}};
}

Result<std::unique_ptr<Berszabnyilv>> Berszabnyilv::open(const std::filesystem::path& books,
                                                         const std::filesystem::path& data_folder, int ev) {
    auto d = load_leave_data(books, data_folder, ev);
    if (!d) return d.error();
    auto b = std::make_unique<Berszabnyilv>(std::move(*d), ev);
    return b;
}

Berszabnyilv::Berszabnyilv(LeaveData data, int year) : data_(std::move(data)), year_(year) {
    if (!data_.employees.empty()) select(0);
}

void Berszabnyilv::select(int index) {
    // An index out of range leaves selection and list as they were.
    if (index < 0 || index >= int(data_.employees.size())) return;
    selected_ = index;
    feltolt();
}

void Berszabnyilv::set_suspensions(bool on) {
    suspensions_ = on;
    feltolt();
}

void Berszabnyilv::sort(LeaveOrder order) {
    order_ = order;
    sort_leave(list_, order_);
}

void Berszabnyilv::feltolt() {
    list_.clear();
    if (selected_ < 0) return;
    const LeaveEmployee& e = data_.employees[size_t(selected_)];
    auto m = data_.months.find(e.sorsz);
    // Comes before the suspensions, since the assignment replaces the whole list and would drop
    // periods added earlier.
    if (m != data_.months.end()) list_ = leave_runs(m->second, year_, e.days);
    if (suspensions_) {
        auto s = data_.suspensions.find(e.sorsz);
        if (s != data_.suspensions.end()) kiesofeltolt(list_, s->second, data_.code_names);
    }
    sort_leave(list_, order_);
}

LeaveHours Berszabnyilv::hours() const {
    if (selected_ < 0) return {};
    auto l = data_.lines.find(data_.employees[size_t(selected_)].sorsz);
    return l == data_.lines.end() ? LeaveHours{} : szaboraossz(l->second);
}

Result<table::Cursor> Berszabnyilv::print_rows(LeaveOrder order, const std::filesystem::path& folder) {
    // Reorders the same list the view shows, and an empty one gains a row below, so the view has
    // to reload afterwards.
    sort(order);
    if (list_.empty()) list_.push_back({});  // the layout prints once
    auto t = table::create_temp(folder.string(), leave_period_fields());
    if (!t) return t.error();
    for (const auto& p : list_) {
        VEXO_TRY(t->append({{"kiesokod", Value(p.kiesokod)},
                            {"megnev", Value(first_chars(p.megnev, 30))},
                            {"datumtol", Value(p.datumtol)},
                            {"datumig", Value(p.datumig)},
                            {"maxnapok", Value(Decimal(p.maxnapok))},
                            {"napokszama", Value(Decimal(p.napokszama))},
                            {"maradek", Value(Decimal(p.maradek))}}));
    }
    VEXO_TRY(t->go_top());
    return t;
}

}  // namespace vexo::payroll
