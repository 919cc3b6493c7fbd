#include "payroll/reference/bertavdijkorr.h"

#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"

namespace vexo::payroll {

const std::vector<std::string>& Bertavdijkorr::row_fields() {
    static const std::vector<std::string> f = {"oledora",   "vasarnap",  "vaspotlek", "muszakora",
                                               "muszakpotl", "ejszakora", "ejszakpotl"};
    return f;
}

Bertavdijkorr::Bertavdijkorr(table::Cursor& rows, TavdijEmployee employee, int ev, int honapx, Decimal havioraoszto,
                             Decimal akttavdijo)
    : rows_(rows), employee_(std::move(employee)), ev_(ev), honapx_(honapx), havioraoszto_(havioraoszto),
      akttavdijo_(akttavdijo) {
    if (rows_.go_top().ok())
        while (!rows_.eof()) {
            recnos_.push_back(rows_.recno());
            if (!rows_.skip().ok()) break;
        }
    boxes_["corrected"] = akttavdijo;
}

std::string Bertavdijkorr::period() const { return years::szoveg(ev_) + ". " + shell::honap(honapx_); }

Value Bertavdijkorr::cell(int row, const std::string& field) {
    if (row < 0 || row >= rows() || !rows_.go_to(recnos_[size_t(row)]).ok()) return Value();
    auto v = rows_.get(field);
    return v ? *v : Value();
}

Status Bertavdijkorr::set_cell(int row, const std::string& field, const Value& v) {
    if (row < 0 || row >= rows()) return Error(ErrorKind::NotFound, "Nincs ilyen sor.");
    if (field == "evhonap") return Error(ErrorKind::Invalid, "A hónap nem módosítható.");
    VEXO_TRY(rows_.go_to(recnos_[size_t(row)]));
    return rows_.set(field, v);
}

bool Bertavdijkorr::in_period(int row) {
    Value v = cell(row, "evhonap");
    return v.is_text() && beszamit(v.text(), ev_, honapx_, employee_.belepdat);
}

bool Bertavdijkorr::previous_year(int row) {
    Value v = cell(row, "evhonap");
    return v.is_text() && v.text().substr(0, 4) != years::szoveg(ev_);
}

std::vector<TavdijRow> Bertavdijkorr::read_rows() {
    std::vector<TavdijRow> out;
    for (uint32_t r : recnos_) {
        if (!rows_.go_to(r).ok()) continue;
        out.push_back(tavdij_row(rows_.record()));
    }
    return out;
}

void Bertavdijkorr::frissit(shell::Prompter& p) {
    if (employee_.belepdat.is_empty()) {
        p.message(shell::Ikon::Figyelmeztetes, "Hiányzó adat",
                  "Nincs kitöltve az alkalmazott belépési dátuma! Így nem számítható ki a korrekció!");
        return;
    }
    TavdijInput in{ev_, honapx_, employee_.belepdat, employee_.szfejtmod, employee_.alapber, havioraoszto_,
                   akttavdijo_};
    result_ = tavdij_korrekcio(read_rows(), in);
    if (!recnos_.empty()) (void)rows_.go_to(recnos_.front());  // the first month row becomes current
    show_result();
}

void Bertavdijkorr::show_result() {
    const TavdijResult& r = result_;
    boxes_["months"] = Decimal(r.months);
    boxes_["worked_hours"] = r.worked_hours;
    boxes_["sundays"] = r.sundays;
    boxes_["sunday_days"] = r.sunday_days;
    boxes_["shift_hours"] = r.shift_hours;
    boxes_["night_hours"] = r.night_hours;
    boxes_["sunday_supplements"] = r.sunday_supplements;
    boxes_["shift_supplements"] = r.shift_supplements;
    boxes_["night_supplements"] = r.night_supplements;
    boxes_["sunday_ratio"] = r.sunday_ratio;
    boxes_["shift_ratio"] = r.shift_ratio;
    boxes_["night_ratio"] = r.night_ratio;
    boxes_["sunday_correction"] = r.sunday_correction;
    boxes_["shift_correction"] = r.shift_correction;
    boxes_["night_correction"] = r.night_correction;
    boxes_["base_fee"] = r.base_fee;
    boxes_["corrected"] = r.corrected;
    for (auto& [name, s] : sources_) s->changed();
}

shell::SourcePtr Bertavdijkorr::box(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    auto s = std::make_shared<shell::VariableSource>(
        [this, name] { return Value(boxes_[name]); },
        [this, name](const Value& v) -> Status {
            if (!v.is_numeric()) return Error(ErrorKind::Invalid, "Hibás szám!");
            boxes_[name] = v.as_decimal();
            return {};
        });
    sources_[name] = s;
    return s;
}

Decimal Bertavdijkorr::vissza() const {
    auto it = boxes_.find("corrected");
    return it == boxes_.end() ? akttavdijo_ : it->second;
}

}  // namespace vexo::payroll
