#include "payroll/month/berb.h"

#include "payroll/month/berb_import.h"
#include "payroll/month/berb_pages.h"
#include "payroll/month/nyjfhat_atadas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/core/whole.h"
#include "taxforms/atadas08.h"
#include "payrollcore/computation/frame.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/lines.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/computation/timepay.h"
#include "payroll/reference/berbea.h"
#include "payroll/reference/leavedata.h"
#include "payrollcore/loader/tables.h"
#include "payroll/tabla.h"
#include "platform/core/path.h"
#include "platform/expr/picture.h"
#include "platform/table/fields.h"
#include "platform/table/unit.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"

namespace vexo::payroll {

using table::Cursor;
using table::OpenMode;
using table::Record;

namespace {

// ---- reading records ----

// Text fields of the payroll records compare trimmed (a period "201403 " is "201403").

// The month form cannot start without its tables.
Result<Cursor> open_month_table(const std::filesystem::path& p) {
    return payroll::open_table(p, OpenMode::Shared, "a bérszámfejtés nem indítható");
}

// A table opened (or a second cursor on one) as the form's cursor `to`.
Status keep(std::unique_ptr<Cursor>& to, Result<Cursor> c) {
    if (!c.ok()) return c.error();
    to = std::make_unique<Cursor>(std::move(*c));
    return {};
}

// Puts a row-buffered cursor on a record: a move writes the pending change back, so a cursor
// already there stays where it is.
Status go(Cursor& c, uint32_t recno) { return c.recno() == recno && !c.eof() ? Status() : c.go_to(recno); }

shell::Ikon icon_of(NoticeIcon i) {
    switch (i) {
    case NoticeIcon::Stop: return shell::Ikon::Hiba;
    case NoticeIcon::Information: return shell::Ikon::Informacio;
    default: return shell::Ikon::Figyelmeztetes;
    }
}


// How the user knows a box: the income lines by their line ("a(z) 2. jövedelemsor óraszáma"),
// the others by their field.
std::string box_name(std::string_view field) {
    static const std::pair<std::string_view, const char*> lines[] = {
        {"ora", "óraszáma"}, {"nap", "napszáma"}, {"jov", "összege"}, {"bev", "bevétele"}, {"ktg", "költsége"}};
    for (auto [prefix, what] : lines)
        if (field.size() == prefix.size() + 2 && field.substr(0, prefix.size()) == prefix &&
            std::isdigit(static_cast<unsigned char>(field[prefix.size()])) && std::isdigit(static_cast<unsigned char>(field.back())))
            return "a(z) " + std::to_string(std::atoi(std::string(field.substr(prefix.size())).c_str())) + ". jövedelemsor " + what;
    if (field == "oraoszto") return "az osztószám (ledolgozható óra)";
    if (field == "besorber" || field == "alapber" || field == "alkalm.alapber") return "az alapbér";
    std::string up(field);
    for (char& c : up) c = char(std::toupper(static_cast<unsigned char>(c)));
    return "a(z) " + up + " mező";
}

// Whether a box of hours of the month: the income lines' hours and the hour divisor.
bool hours_box(std::string_view field) {
    return field == "oraoszto" ||
           (field.size() == 5 && field.substr(0, 3) == "ora" && std::isdigit(static_cast<unsigned char>(field[3])) &&
            std::isdigit(static_cast<unsigned char>(field[4])));
}

// Why a typed value cannot be taken into its box: it does not fit the column `column` of `c` it
// is stored in, or it gives the month more hours than its days hold (a negative correction as
// well); nullopt when it can.
std::optional<std::string> refused(const Cursor& c, std::string_view column, int month_days, std::string_view field,
                                   const Value& v) {
    if (!v.is_numeric()) return std::nullopt;
    const int i = c.field_index(column);
    if (i < 0) return std::nullopt;
    const table::Field& f = c.schema().field(i);
    std::string scratch = c.schema().blank_record();
    if (!c.schema().encode(f, v, scratch.data()).ok()) {
        // The widest numbers the column holds: all nines, a minus sign taking one place.
        const int whole = std::max(1, f.width - (f.decimals > 0 ? f.decimals + 1 : 0));
        const std::string frac = f.decimals > 0 ? "," + std::string(size_t(f.decimals), '9') : std::string();
        const std::string most = std::string(size_t(whole), '9') + frac;
        const std::string least = whole > 1 ? "-" + std::string(size_t(whole - 1), '9') + frac : "0";
        return "A beírt érték (" + expr::hungarian_number(v.as_decimal().to_string()) + ") nem fér el: " + box_name(field) + " " + least +
               " és " + most + " között lehet.";
    }
    // Hours are stored as the column holds them: a value it would round is refused, so that the
    // hours stored and the pay computed from them never part.
    if (hours_box(field) && v.as_decimal().round(f.decimals) != v.as_decimal())
        return "A beírt érték (" + v.as_decimal().to_string() + ") nem tárolható pontosan: " + box_name(field) +
               (f.decimals == 0 ? " csak egész óra lehet." : " legfeljebb " + std::to_string(f.decimals) + " tizedesjegyű lehet.");
    if (hours_box(field) && month_days > 0) {
        const Decimal limit(int64_t(month_days) * 24);
        if (v.as_decimal().abs() > limit)
            return "A beírt érték (" + expr::hungarian_number(v.as_decimal().to_string()) + " óra) több, mint amennyi órát a hónap napjai adnak (" +
                   std::to_string(month_days) + " nap × 24 = " + expr::hungarian_number(limit.to_string()) + " óra): " + box_name(field) +
                   " ennél nem lehet több.";
    }
    return std::nullopt;
}

// The longest working day the Labour Code allows, the overtime of the day counted into it:
// twelve hours under both acts the payroll years fall under.
// - From 1 July 2012, 2012. évi I. törvény 99. § (2) a): "A munkavállaló beosztás szerinti napi
//   munkaideje legfeljebb tizenkét óra", the overtime out of the schedule counted into it
//   (ado.hu "A munkaidő szabályai 2. rész": "A beosztás szerinti napi munkaidő legfeljebb tizenkét
//   óra, a heti munkaidő legfeljebb negyvennyolc óra lehet [Mt. 99. § (2) bek.]"; adozona.hu
//   "Rendkívüli munkaidő: mennyit dolgozhatunk egy nap alatt?": "a beosztás szerinti napi
//   munkaidő leghosszabb időtartama 12 óra").
// - Before, 1992. évi XXII. törvény 117/B. § (3): "A teljes munkaidő mértéke - a felek
//   megállapodása alapján - legfeljebb napi tizenkét, legfeljebb heti hatvan órára emelhető"
//   (hrportal.hu "1992. évi XXII. Törvény a Munka Törvénykönyvéről - A teljes munkaidő",
//   2007.07.16; szakcikkadatbazis.hu 9283563).
// A line of the month with more hours than its days hold at this length is asked about.
constexpr int kNapiOraKorlat = 12;

void append_notices(Notices& to, Notices from) {
    for (Notice& n : from) to.push_back(std::move(n));
}

}  // namespace

// ---- opening ----

Berb::Berb(const BerbProfile* profile, const years::Ev& ev, int mode, Kornyezet env)
    : mode_(mode),
      ev_(ev),
      profile_(profile),
      env_(std::move(env)),
      n_(env_.g.n),
      honapx_(env_.g.honapx),
      notes_(env_.mappa, std::string(profile_->name)) {
    if (profile_->help_topic) env_.g.hazon = profile_->help_topic;
}

Berb::~Berb() {
    // However the form closes, nothing it holds unwritten stays: buffers, locks and notes go.
    for (Cursor* c : {ber_.get(), berjov_.get(), alkalm_.get()})  // berjov_ may be null
        if (c && c->is_open()) c->revert();
    notes_.release_all();
    env_.g.hazon = 1;
}

std::filesystem::path Berb::company(std::string_view file) const {
    return env_.mappa / std::filesystem::path(env_.g.ktar) / std::filesystem::path(file);
}

Result<std::unique_ptr<Berb>> Berb::open(const years::Ev& ev, int mode, Kornyezet env) {
    const BerbProfile* profile = berb_profile(ev);
    if (!profile) return Error(ErrorKind::Invalid, "Ismeretlen év: " + std::to_string(ev.ev));
    return open_profile(profile, ev, mode, std::move(env));
}

Result<std::unique_ptr<Berb>> Berb::open(int year, int mode, Kornyezet env) {
    const years::Ev* ev = years::ev(year);
    if (!ev) return Error(ErrorKind::Invalid, "Ismeretlen év: " + std::to_string(year));
    return open(*ev, mode, std::move(env));
}

Result<std::unique_ptr<Berb>> Berb::open(std::string_view form, const years::Ev& ev, int mode, Kornyezet env) {
    const BerbProfile* profile = berb_profile_named(form, ev);
    if (!profile) return Error(ErrorKind::Invalid, "Ismeretlen űrlap: " + std::string(form));
    return open_profile(profile, ev, mode, std::move(env));
}

Result<std::unique_ptr<Berb>> Berb::open_profile(const BerbProfile* profile, const years::Ev& ev, int mode, Kornyezet env) {
    const int year = profile->year;
    if (mode < 1 || mode > 3) return Error(ErrorKind::Invalid, "Hibás megnyitási mód: " + std::to_string(mode));
    if (!env.g.has_books()) return Error(ErrorKind::NotFound, shell::kNincsUgyfel);
    // The row handed over and the books in force are of the form's year.
    if (ev.ev != year || env.g.ev != year)
        return Error(ErrorKind::Invalid, "A(z) " + std::string(profile->name) + " űrlap csak a " + std::to_string(year) +
                                             ". évi könyvelésben használható.");
    if (env.g.honapx < 1 || env.g.honapx > 12)
        return Error(ErrorKind::Invalid, "Hibás hónap: " + std::to_string(env.g.honapx));
    if (!page_set(*profile))
        return Error(ErrorKind::NotFound, "A(z) " + std::string(profile->name) + " űrlap lapjai ebben a változatban hiányoznak.");
    std::unique_ptr<Berb> b(new Berb(profile, ev, mode, std::move(env)));
    VEXO_TRY(b->load());
    b->opened_ = b->m_;
    return b;
}

Result<std::unique_ptr<Berb>> Berb::open_view_2001(const years::Ev& ev, Kornyezet env) {
    // The years the form serves view a month as their own form does; books whose payroll lies in
    // another table than the form's are refused.
    const BerbProfile* form = berb_profile_named("berb2001");
    if (ev.berb == form->name) return open(ev, 3, std::move(env));
    if (ev.bertabla != years::ev(form->year)->bertabla) return Error(ErrorKind::Invalid, form_refusal(form->name, ev));
    if (!env.g.has_books()) return Error(ErrorKind::NotFound, shell::kNincsUgyfel);
    if (env.g.honapx < 1 || env.g.honapx > 12)
        return Error(ErrorKind::Invalid, "Hibás hónap: " + std::to_string(env.g.honapx));
    std::unique_ptr<Berb> b(new Berb(form, ev, 3, std::move(env)));
    b->view_2001_ = true;
    VEXO_TRY(b->load());
    b->opened_ = b->m_;
    return b;
}

Status Berb::load() {
    const shell::Globals& g = env_.g;
    // The year's reference data, read once per opening.
    const int settings = settings_year();
    auto rules = load_rules(env_.mappa, reference_year(), profile_->rules ? &profile_->rules() : nullptr,
                            [settings](std::string_view field) { return setting_caption(field, settings); });
    if (!rules.ok()) return rules.error();
    rules_ = std::move(*rules);
    auto calendar = load_calendar(env_.mappa, reference_year());
    if (!calendar.ok()) return calendar.error();
    auto statuses = load_statuses(env_.mappa);
    if (!statuses.ok()) return statuses.error();
    auto titles = load_titles(table_path(env_.mappa, profile_->titles));
    if (!titles.ok()) return titles.error();
    titles_ = std::move(*titles);
    if (!profile_->type_names.empty()) {
        auto names = load_type_names(table_path(env_.mappa, profile_->type_names));
        if (!names.ok()) return names.error();
        type_names_ = std::move(*names);
    }

    // The company-year tables.
    VEXO_TRY(keep(alkalm_, open_month_table(company("alkalm.dbf"))));
    alkalm_->set_lock_wait(0);
    VEXO_TRY(keep(ber_, open_month_table(company(std::string(ev_.bertabla) + ".dbf"))));
    if (profile_->income_lines) VEXO_TRY(keep(berjov_, open_month_table(company("berjov.dbf"))));
    for (Cursor* c : {ber_.get(), berjov_.get()}) {
        if (!c) continue;
        c->set_lock_wait(0);  // another user's lock refuses a change at once
        VEXO_TRY(c->set_buffering(table::Buffering::RowPessimistic));
    }
    VEXO_TRY(keep(ber1_, ber_->again()));
    if (berjov_) VEXO_TRY(keep(berjov1_, berjov_->again()));
    if (profile_->suspensions) VEXO_TRY(keep(kiesoido_, open_month_table(company("kiesoido.dbf"))));
    if (rules_.year.absence_fee_correction) VEXO_TRY(keep(tavdijkorr_, open_month_table(company("tavdijkorr.dbf"))));

    // The employee and the month as of one moment: a save of both (a wage changed with the
    // month) is read wholly before or wholly after it, never the wage of one beside the other.
    VEXO_TRY(table::read_together({alkalm_.get(), ber_.get(), ber1_.get(), berjov_.get(), kiesoido_.get()}, [&]() -> Status {
        VEXO_TRY(load_employee());
        VEXO_TRY(load_periods());
        return mode_ == 1 ? Status() : read_stored();
    }));
    ctx_.ev = ev_.ev;
    ctx_.honapx = honapx_;
    ctx_.month_days = shell::honaphossz(honapx_, ctx_.year());
    ctx_.calendar = calendar->months[size_t(honapx_ - 1)];
    const CalendarCounts counts = calendar_counts(ctx_.calendar, every_day_worked(emp_, rules_.year));
    ctx_.n7 = counts.n7;
    ctx_.n8 = counts.n8;
    ctx_.kivasx = g.kivasx;
    ctx_.evasx = g.evasx;
    status_ = status_flags(find_status(*statuses, emp_.alkstat));

    if (rules_.year.absence_fee_correction) {
        VEXO_TRY(ensure_correction_rows());
        VEXO_TRY(load_correction());
    }
    return mode_ == 1 ? open_new() : open_stored();
}

Status Berb::load_employee() {
    const int n = n_;
    bool found = false;
    VEXO_TRY(each_of(*alkalm_, "sorsz", n, [&](const Record& r) {
        alkalm_recno_ = r.recno();
        emp_ = employee_from(r);
        found = true;
        return false;
    }));
    if (!found) return Error(ErrorKind::NotFound, "Nem található a(z) " + std::to_string(n) + ". sorszámú alkalmazott.");
    VEXO_TRY(alkalm_->set_order(""));
    VEXO_TRY(alkalm_->go_to(alkalm_recno_));
    VEXO_TRY(alkalm_->set_buffering(table::Buffering::RowPessimistic));
    return {};
}

Status Berb::ensure_correction_rows() {
    // The employee's 18 months, July of the previous year to December: the missing ones are
    // added under the append lock, after reading the rows again under it.
    const int n = n_;
    std::vector<std::string> months;
    for (int m = 7; m <= 12; ++m) months.push_back(year_month(ev_.ev - 1, m));
    for (int m = 1; m <= 12; ++m) months.push_back(year_month(ev_.ev, m));
    auto have = [&]() -> Result<std::set<std::string>> {
        std::set<std::string> s;
        VEXO_TRY(each_of(*tavdijkorr_, "sorsz", n, [&](const Record& r) {
            s.insert(table::trimmed_of(r, "evhonap"));
            return true;
        }));
        return s;
    };
    auto before = have();
    if (!before.ok()) return before.error();
    if (before->size() >= months.size() &&
        std::all_of(months.begin(), months.end(), [&](const std::string& m) { return before->contains(m); }))
        return {};
    if (auto st = tavdijkorr_->lock_append(); !st.ok())
        return Error(st.error().kind, "A távolléti díj korrekciós sorai most nem vehetők fel: " + st.error().message);
    auto now = have();
    Status st = now.ok() ? Status() : Status(now.error());
    std::vector<uint32_t> added;
    for (const std::string& m : months) {
        if (!st.ok()) break;
        if (now->contains(m)) continue;
        st = tavdijkorr_->append({{"sorsz", Value(Decimal(n))}, {"evhonap", Value(m)}});
        if (st.ok()) added.push_back(tavdijkorr_->recno());
    }
    if (!st.ok())  // all or none
        for (uint32_t r : added)
            if (tavdijkorr_->go_to(r).ok()) (void)tavdijkorr_->delete_record();
    tavdijkorr_->unlock_append();
    if (!st.ok()) return Error(st.error().kind, "A távolléti díj korrekciós sorai nem írhatók: " + st.error().message);
    return {};
}

Status Berb::load_correction() {
    std::vector<TavdijRow> rows;
    std::set<std::string> seen;
    VEXO_TRY(each_of(*tavdijkorr_, "sorsz", n_, [&](const Record& r) {
        TavdijRow row = tavdij_row(r);
        // A month that stands twice counts once, by its first row.
        if (!seen.insert(row.evhonap).second) return true;
        rows.push_back(std::move(row));
        return true;
    }));
    m_.w.tavdij_korr = tavdijkorrszam(rows, ev_.ev, honapx_, emp_.belepdat);
    return {};
}

Status Berb::load_periods() {
    periods_.clear();
    if (!kiesoido_) return {};
    return each_of(*kiesoido_, "azonosito", n_, [&](const Record& r) {
        periods_.push_back({table::trimmed_of(r, "kiesokod"), date_of(r, "kiesdtol"), date_of(r, "kiesdig")});
        return true;
    });
}

Status Berb::sums_before(int month_limit) {
    // Leave used so far: the months of the employee before `month_limit` (month 0 included);
    // what the year's earlier months add up to for the computation.
    for (int& s : leave_before_) s = 0;
    has_stored_ = false;
    YearToDate& y = ctx_.earlier;
    y = {};
    ctx_.july_attendance.clear();
    const int leave_limit = view() && profile_->view_leave_whole_year ? 99 : month_limit;
    return each_of(*ber1_, "sorsz", n_, [&](const Record& r) {
        has_stored_ = true;
        const int ho = int_of(r, "ho");
        if (ho < leave_limit)
            for (int i = 0; i < 5; ++i)
                if (!profile_->leave_sums[i].empty()) leave_before_[i] += int_of(r, profile_->leave_sums[i]);
        if (ho >= honapx_) return true;
        for (const EarlierSum& e : earlier_sums())
            if (ho >= 1 || e.month0) y.*e.sum += number_of(r, e.field);
        if (ho < 1) return true;
        // The suspended days: 'K', in 2007-2008 the sick-pay, unpaid and absent days; the years
        // 2001-2006 also count those three codes apart.
        const std::string days = text_of(r, "jelenlet");
        if (ho == 7) ctx_.july_attendance = days;  // August of 2009 looks at July's sick leave
        for (char c : days) {
            const bool tnh = c == 'T' || c == 'N' || c == 'H';
            if (rules_.year.suspension_tnh ? tnh : c == 'K') ++y.k_days;
            y.tnh_days += tnh;
            y.tn_days += c == 'T' || c == 'N';
        }
        return true;
    });
}

bool Berb::earlier_months_changed() {
    const YearToDate was = ctx_.earlier;
    int leave[5];
    std::copy(std::begin(leave_before_), std::end(leave_before_), leave);
    const bool stored = has_stored_;
    const bool same = sums_before(99).ok() && ctx_.earlier == was &&
                      std::equal(std::begin(leave), std::end(leave), std::begin(leave_before_));
    ctx_.earlier = was;
    std::copy(std::begin(leave), std::end(leave), std::begin(leave_before_));
    has_stored_ = stored;
    return !same;
}

Status Berb::open_new() {
    const shell::Globals& g = env_.g;
    // The "Importálás" button: the downloaded daily codes hold the employee's month.
    if (profile_->import && exists_nocase(company("olmzorv.dbf").string())) {
        auto z = Cursor::open(company("olmzorv.dbf").string(), OpenMode::ReadOnly);
        if (z.ok()) {
            (void)z->go_top();
            while (!z->eof() && !import_shown_) {
                const Record r = z->record();
                DailyCodes d;
                d.torzsszam = std::string(field_of(r, "torzsszam").is_text() ? field_of(r, "torzsszam").text() : "");
                d.idoszak = table::trimmed_of(r, "idoszak");
                import_shown_ = is_month_of(d, emp_.torzsszam, ev_.ev, honapx_);
                (void)z->skip();
            }
        }
    }
    VEXO_TRY(sums_before(99));
    Ber& b = m_.ber;
    b.sorsz = n_;
    b.ho = honapx_;
    b.honev = shell::honap(honapx_);
    b.mvkiegsz = emp_.mvkiegsz;
    b.makiegsz = emp_.makiegsz;
    b.mnykod = emp_.mnykod;
    b.onkmnykod = emp_.onkmnykod;
    // From the month of the employee's return from the private fund: the state system.
    if (y1112::returned_to_state(emp_, ctx_, rules_.year)) {
        b.mnykod = "0000";
        b.mvkiegsz = 0;
        b.makiegsz = 0;
    }
    b.jelenlet = new_attendance(ctx_.calendar, emp_, ctx_, periods_, every_day_worked(emp_, rules_.year));
    m_.berjov.sorsz = n_;
    m_.berjov.ho = honapx_;
    // The wage box, then the defaults of a new month and the whole chain.
    if (rules_.year.wage_on_employee) m_.w.alapber = emp_.alapber;
    else m_.berjov.besorber = emp_.alapber;
    Notices out;
    rules_.year.generation->open_new(m_, inputs(), Opening{&type_names_, false}, out);
    if (profile_->leave_checks) append_notices(out, profile_->leave_checks(*this, false));
    b.nev = std::string(trimmed(emp_.nev));
    show(out);
    return {};
}

std::optional<uint32_t> Berb::find_committed(Cursor& c, int month) {
    std::optional<uint32_t> found;
    auto st = each_of(c, "sorsz", n_, [&](const Record& r) {
        if (int_of(r, "ho") == month) {
            found = r.recno();
            return false;
        }
        return true;
    });
    if (!st.ok()) return std::nullopt;
    return found;
}

std::optional<uint32_t> Berb::latest_after(int month) {
    std::optional<uint32_t> found;
    (void)each_of(*ber1_, "sorsz", n_, [&](const Record& r) {
        if (int_of(r, "ho") > month) {
            found = r.recno();
            return false;
        }
        return true;
    });
    return found;
}

Status Berb::read_stored() {
    berjov_recno_ = 0;
    const auto ber_at = find_committed(*ber1_, honapx_);
    if (!ber_at)
        return Error(ErrorKind::NotFound, "Az alkalmazott " + shell::honap(honapx_) + " havi béradata nem található.");
    ber_recno_ = *ber_at;
    VEXO_TRY(ber_->go_to(ber_recno_));
    // The month's income lines among the employee's, through the tag on the employee: a few
    // records, however many employees the books hold.
    if (berjov_) {
        VEXO_TRY(each_of(*berjov_, "sorsz", n_, [&](const Record& r) {
            if (int_of(r, "ho") != honapx_) return true;
            berjov_recno_ = r.recno();
            return false;
        }));
        VEXO_TRY(berjov_->set_order(""));
    }
    if (berjov_recno_) VEXO_TRY(berjov_->go_to(berjov_recno_));
    {
        const Record rb = ber_->record();
        if (berjov_recno_) {
            const Record rj = berjov_->record();
            month_from(m_, &rb, &rj);
        } else {
            month_from(m_, &rb, nullptr);
            m_.berjov.sorsz = n_;
            m_.berjov.ho = honapx_;
        }
    }
    return sums_before(honapx_);
}

Status Berb::open_stored() {
    if (rules_.year.wage_on_employee) m_.w.alapber = emp_.alapber;
    recount();
    loaded_ = m_;
    Notices out;
    // A month another form of the year computed (January 2010 after the exit date changed): its
    // rows are not this form's, so it is only shown.
    if (profile_->computed_by)
        if (const std::string_view other = profile_->computed_by(m_.ber); !other.empty()) {
            if (mode_ == 2)
                out.push_back({NoticeIcon::Information, "Figyelem!",
                               "Ezt a hónapot a(z) " + std::string(other) +
                                   " űrlap számfejtette, mert az alkalmazott kilépésének dátuma akkor más volt. A két "
                                   "űrlap más járulékokat számol, ezért a hónap itt csak megtekinthető; módosításához "
                                   "állítsa vissza a kilépés dátumát."});
            mode_ = 3;
        }
    rules_.year.generation->open_stored(m_, inputs(), Opening{&type_names_, view()}, out);
    // The leave checks of the opening compare the month with the whole entitlement.
    if (profile_->leave_checks) append_notices(out, profile_->leave_checks(*this, true));
    show(out);
    return {};
}

void Berb::recount() {
    if (profile_->count_days)
        profile_->count_days(m_.ber, ctx_.month_days);
    else
        count_days(m_.ber, ctx_.month_days, rules_.year.suspension_tnh);
}

// ---- captions, values, states ----

std::string Berb::caption() const { return "Béradatok felvitele - " + shell::honap(honapx_); }

std::string Berb::declaration_caption() const {
    if (honapx_ >= profile_->declaration_late_from) return std::string(profile_->declaration_caption_late);
    return std::string(profile_->declaration_caption);
}

std::string Berb::divisor_button_caption() const {
    if (profile_->divisor_open) return "Távolléti díj módosítható";
    return divisor_unlocked_ ? "Eredeti osztószám/távolléti díj" : "Osztószám/Táv.díj módosítható";
}

Value Berb::value(std::string_view name) const {
    const Working& w = m_.w;
    const Settings& s = rules_.settings;
    const Figures& f = rules_.figures;
    // The rate boxes of the pension and the fund fee: without a private fund the fee is pension.
    const bool no_fund = trimmed(emp_.mnykod) == "0000";
    const std::pair<std::string_view, Decimal> numbers[] = {
        {"n7", Decimal(ctx_.n7)},
        {"n8", Decimal(ctx_.n8)},
        {"aszeddig", Decimal(leave_before_[0])},
        {"gyszeddig", Decimal(leave_before_[1])},
        {"rszeddig", Decimal(leave_before_[2])},
        {"tszeddig", Decimal(leave_before_[3])},
        {"bszeddig", Decimal(leave_before_[4])},
        // The separately taxed income's health-contribution bases of the earlier months, month 0
        // included (no step reads it).
        {"oehoalap", ctx_.earlier.oehoa},
        {"jara", w.jara},
        {"levj", w.levj},
        {"mujaro", w.mujaro},
        {"npber", w.npber},
        {"lesz1", w.lesz1},
        {"lesz2", w.lesz2},
        {"szaksz1", w.szaksz1},
        {"szaksz2", w.szaksz2},
        {"nyjszaz", rules_.pension_rate()},
        {"nyj3", s.nyj3},
        {"nyj3p", s.nyj3p},
        {"mepijsz", s.mepijsz},
        {"mnypszaz", emp_.mnypszaz},
        {"ehoszaz", s.ehoszaz},
        {"kkbjarsz", s.kkbjarsz},
        {"szkj", s.szkj},
        {"tejadosz", s.tejadosz},
        {"oak1", s.oak1},
        {"oeak1", s.oeak1},
        {"oehok", s.oehok},
        {"tbnybsz", f.sct_rate},
        {"st0sz", f.start_rate0},
        {"st1sz", f.start_rate1},
        {"st2sz", f.start_rate2},
        {"khsz", f.bridge_rate},
        {"tejkieg", f.fringe_supplement},
        {"tejeho1", f.fringe_health1},
        {"tejeho2", f.fringe_health2},
        {"alapber", w.alapber},
        // The rate boxes of 2011-2012: the pension rate and the member fee's 0, the START and
        // the allowance rates, the yearly ceiling.
        {"text3", w.rate_boxes ? w.pension_box : (no_fund ? rules_.pension_rate() : s.nyj1)},
        {"text4", w.rate_boxes ? w.fee_box : (no_fund ? Decimal() : s.nyj2)},
        {"alkalm.fizszab", Decimal(emp_.fizszab)},
        {"tmkedvsz", f.jobseeker_rate},
        {"rmsz", f.parttime_rate},
        {"rbsz", f.rehab_rate},
        {"nyjfhatx", w.nyjfhatx},
        // 2007-2009: the pension rate and the fund fee's by the fund code, the July lines' rates.
        {"nyjallam", y0709::state_rate(m_, inputs())},
        {"nyjtagdij", y0709::fund_rate(m_, inputs())},
        {"julvallj", f.july_entrepreneur},
        {"jultbebt", f.july_health},
        {"julmadj", f.july_employer},
        {"st12sz", f.july_start1},
        {"st22sz", f.july_start2},
        {"oehok05", f.dividend_health2},
    };
    for (const auto& [k, v] : numbers)
        if (k == name) return Value(v);
    if (rules_.year.wage_on_employee && name == rules_.year.wage_box) return Value(w.alapber);
    // 2007-2008: the year's paid leave (`n9`) and sick leave (`n11`) beside what the earlier months
    // used ("aszeddig", "bszeddig"); a company member has none.
    if (name == "n9" || name == "n11") {
        if (emp_.tarsasvall) return Value(Decimal());
        auto v = alkalm_->get(name == "n9" ? "fizszab" : "betegszab");
        return Value(v.ok() && v->is_numeric() ? v->as_decimal() : Decimal());
    }
    // A settings field by its name ("berbeall.tbebt").
    if (name.starts_with("berbeall."))
        if (const Decimal* d = s.field(name.substr(9))) return Value(*d);
    if (name.starts_with("alkalm.")) {
        const std::string_view f2 = name.substr(7);
        const std::pair<std::string_view, int> leave[] = {{"alapszab", 0}, {"gyszab", 1}, {"rendszab", 2},
                                                           {"tanszab", 3}, {"betegszab", 4}};
        for (const auto& [k, _] : leave)
            if (k == f2) {
                auto r = alkalm_->get(k);
                return r.ok() ? *r : Value(Decimal());
            }
    }
    if (const FieldRef* fr = find_field(name)) {
        if (const Decimal* d = fr->number(m_)) return Value(*d);
        if (const std::string* t = fr->text(m_)) return Value(*t);
        if (const bool* b = fr->flag(m_)) return Value(*b);
    }
    return Value();
}

bool Berb::editable(std::string_view field) const { return !view() && profile_->editable(*this, field); }

bool Berb::visible(std::string_view c) const { return profile_->visible(*this, c); }

bool Berb::enabled(std::string_view c) const { return profile_->enabled(*this, c); }

std::string Berb::take_focus() { return std::exchange(focus_, std::string()); }

int Berb::take_page() { return std::exchange(page_, -1); }

// ---- changes ----

void Berb::show(const Notices& ns) {
    for (const Notice& n : ns) {
        if (n.icon == NoticeIcon::Wait) {
            if (env_.hivasok.jelez) env_.hivasok.jelez(n.text);
            continue;
        }
        env_.prompter.message(icon_of(n.icon), n.title.empty() ? shell::kCimFigyelem : n.title, n.text);
    }
    tell_lacking();
}

// The year whose reference data the form reads: the books' year, but 2002 for the view of the
// years to 2001 on a later year's books.
int Berb::reference_year() const { return view_2001_ ? 2002 : ev_.ev; }

// The year whose settings table the form reads: the January leavers of 2010 read those of 2009.
int Berb::settings_year() const {
    if (profile_->rules)
        if (const Generation* g = profile_->rules().generation; g && g->contribution_year) return g->contribution_year;
    return reference_year();
}

std::string Berb::lacking_text() const {
    const int settings = settings_year();
    auto t = year_tables(settings);
    std::string list;
    for (const std::string& f : lacking_fields(m_)) {
        const bool family = f == "csalkedv";
        std::string c = setting_caption(family ? "csalkedv" : f, settings);
        std::string item = "„" + (c.empty() ? f : c) + "”";
        if (family) item += " táblázat egy sora (" + (t ? tabla_leiras(t->csalkedv) : std::string("a családi kedvezmények táblája")) + ")";
        list += (list.empty() ? "" : ", ") + item;
    }
    return "A hónaphoz szükséges beállítás nincs kitöltve " + beallitasok_neve(rules_.settings_table) + " között: " + list +
           ". Amíg nincs megadva, a belőle számolt összeg 0, és a hónap nem menthető. " + std::string(kSettingsMenuAdvice);
}

void Berb::tell_lacking() {
    bool fresh = false;
    for (const std::string& f : lacking_fields(m_)) fresh |= m_.w.told.emplace("lacking:" + f).second;
    if (!fresh) return;
    auto t = year_tables(settings_year());
    const std::string form = t ? t->form : "";
    const bool offer = !form.empty() && env_.hivasok.urlap;
    const std::string text = lacking_text();
    if (!offer) {
        env_.prompter.message(shell::Ikon::Hiba, "Hiányzó beállítás", text);
        return;
    }
    // The settings open on the user's word; what is typed there counts from the month's next opening.
    if (env_.prompter.question(shell::Ikon::Hiba, "Hiányzó beállítás",
                               text + "\n\nMegnyitja most a bérszámfejtés beállításait? (A megadott érték a hónap "
                                      "következő megnyitásától érvényes.)",
                               false))
        env_.hivasok.urlap(form, {});
}

void Berb::notify() {
    for (auto& s : sources_) s->changed();
    if (changed_) changed_();
}

bool Berb::take_locks(bool employee) {
    auto refuse = [&](Cursor& c, uint32_t recno, const std::string& what, const Error& e) {
        if (e.kind == ErrorKind::Locked)
            env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                  shell::lock_message(what, notes_.holder(c, recno)));
        else if (e.kind == ErrorKind::Conflict)
            env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                  "Ezt az adatot (" + what + ") közben más felhasználó módosította. Lépjen ki a Mégsem "
                                  "gombbal, és nyissa meg újra.");
        else
            env_.prompter.message(shell::Ikon::Hiba, "HIBA!", e.message);
        return false;
    };
    const std::string month = emp_.nev + " " + shell::honap(honapx_) + " havi béradata";
    if (mode_ == 2 && !locked_) {
        if (auto st = ber_->set("sorsz", Value(Decimal(n_))); !st.ok()) return refuse(*ber_, ber_recno_, month, st.error());
        if (berjov_recno_) {
            if (auto st = berjov_->set("sorsz", Value(Decimal(n_))); !st.ok()) {
                ber_->revert();
                return refuse(*berjov_, berjov_recno_, month, st.error());
            }
        }
        locked_ = true;
        (void)notes_.hold(*ber_, ber_recno_);
        if (berjov_recno_) (void)notes_.hold(*berjov_, berjov_recno_);
    }
    if (employee && !employee_locked_) {
        const std::string what = emp_.nev + " alkalmazotti adatai";
        if (auto st = alkalm_->set("alapber", Value(emp_.alapber)); !st.ok())
            return refuse(*alkalm_, alkalm_recno_, what, st.error());
        employee_locked_ = true;
        (void)notes_.hold(*alkalm_, alkalm_recno_);
    }
    return true;
}

// The column a typed value goes into: the wage box of 2011-2013 the employee's base wage, a
// field of the income lines only in a year that has them, the others the payroll record's.
std::optional<std::string> Berb::refused_here(std::string_view field, const Value& v) const {
    if (rules_.year.wage_on_employee && field == rules_.year.wage_box)
        return refused(*alkalm_, "alapber", ctx_.month_days, field, v);
    const FieldRef* r = find_field(field);
    if (!r || !r->is_number()) return std::nullopt;
    if (r->table == FieldRef::Table::Ber) return refused(*ber_, r->name, ctx_.month_days, field, v);
    if (!berjov_) return std::nullopt;
    return refused(*berjov_, r->name, ctx_.month_days, field, v);
}

bool Berb::type(std::string_view field, const Value& v) {
    if (view() || !editable(field)) return false;
    if (auto why = refused_here(field, v)) {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, "Hibás érték", *why);
        notify();
        return false;
    }
    const bool wage = rules_.year.wage_on_employee && field == rules_.year.wage_box;
    if (!take_locks(wage)) {
        notify();
        return false;
    }
    const Outcome o = change(m_, inputs(), field, v);
    if (!o.accepted) {
        notify();
        return false;
    }
    if (wage) wage_changed_ = true;
    show(o.notices);
    notify();
    return true;
}

bool Berb::leave(std::string_view field) {
    if (view()) return false;
    const Outcome o = payroll::leave(m_, inputs(), field);
    if (!o.focus.empty()) focus_ = o.focus;
    show(o.notices);
    notify();
    return o.keep_focus;
}

void Berb::pick(std::string_view field) {
    if (view() || !env_.hivasok.jogcimkiv) return;
    // The picker's category selector of the code box.
    int selector = 7;
    if (int l = income_line_of(field, "jc"); l >= 10) selector = 6;
    if (field.starts_with("ej")) selector = 1;
    if (field.starts_with("nj")) selector = 2;
    if (field == "otjc1") selector = 6;
    if (field.starts_with("lej")) selector = 3;
    if (field.starts_with("naj")) selector = 4;
    if (field.starts_with("nnaj")) selector = 5;
    const std::string code = env_.hivasok.jogcimkiv(selector);
    if (!editable(field)) return;
    if (!type(field, Value(std::string(trimmed(code))))) return;
    leave(field);
}

// ---- buttons ----

void Berb::jelenletek() {
    Allowances a;
    auto ent = [&](const char* f) {
        auto v = alkalm_->get(f);
        return v.ok() && v->is_numeric() ? int(vexo::int_of(v->as_decimal())) : 0;
    };
    a.xalapszab = ent("alapszab") - leave_before_[0];
    a.xgyszab = ent("gyszab") - leave_before_[1];
    a.xrendszab = ent("rendszab") - leave_before_[2];
    a.xtanszab = ent("tanszab") - leave_before_[3];
    a.xbszn = ent("betegszab") - leave_before_[4];
    if (!env_.hivasok.jelenlet) return;
    const std::string back = env_.hivasok.jelenlet(m_.ber.jelenlet, mode_, honapx_, emp_.tarsasvall, a);
    if (view()) return;
    if (trimmed(back).empty() && !profile_->recount_on_cancel) return;
    if (!take_locks(false)) return;
    if (!trimmed(back).empty()) m_.ber.jelenlet = back;
    recount();
    if (profile_->leave_checks) show(profile_->leave_checks(*this, false));
    bool rerun = true;
    if (emp_.jovtip == 1 && emp_.szfejtmod != 1)
        rerun = env_.prompter.question(
            shell::Ikon::Kerdes, "Jelenlétek",
            "Újraszámoljam a jövedelmeket a naptár alapján (egyenlőtlen munkaidőbeosztás ill. órabér esetén "
            "elképzelhető, hogy a a valós időadatok már ki lettek töltve, amik újraszámoláskor felülíródnak!)?",
            false);
    if (rerun) show(run_from(Step::Szamfejt1, m_, inputs()));
    notify();
}

void Berb::importalas() {
    if (mode_ != 1) return;  // a new month's button only
    const shell::Globals& g = env_.g;
    auto tell = [&](shell::Ikon i, const std::string& text) { env_.prompter.message(i, "Importálás", text); };
    ImportRead read = read_import(company(""), table_path(env_.mappa, suspension_code_table(ev_.ev)), emp_.torzsszam,
                                  ev_.ev, honapx_, ctx_.month_days);
    if (!read.refusal.empty()) {
        tell(read.icon, read.refusal);
        return;
    }

    // The suspension periods of the 'K' days, all or none, under the append lock.
    if (auto st = kiesoido_->lock_append(); !st.ok()) {
        tell(shell::Ikon::Figyelmeztetes,
             "A kieső idők most nem írhatók, mert más felhasználó bővíti a táblát. Próbálja újra később!");
        return;
    }
    Status st = load_periods();
    std::vector<uint32_t> recnos;
    if (st.ok())
        st = each_of(*kiesoido_, "azonosito", n_, [&](const Record& r) {
            recnos.push_back(r.recno());
            return true;
        });
    if (st.ok()) st = write_import_periods(*kiesoido_, n_, periods_, recnos, plan_periods(read.row, ctx_, periods_));
    kiesoido_->unlock_append();
    (void)load_periods();
    if (!st.ok()) {
        tell(shell::Ikon::Hiba, "A kieső idők írása nem sikerült, az importálás nem történt meg: " + st.error().message);
        notify();
        return;
    }

    // The attendance, the day counts and the time-based lines with the hours.
    m_.ber.jelenlet = imported_attendance(read.row, m_.ber.jelenlet, ctx_.month_days);
    recount();
    m_.w.import = read.hours;
    show(run_from(Step::Szamfejt1, m_, inputs()));
    notify();
}

void Berb::mkeret() {
    if (view()) return;
    Notices out;
    const FrameCheck c = frame_check(m_, inputs(), out);
    show(out);
    if (c.applies && c.priced && c.paid != c.due &&
        env_.prompter.question(shell::Ikon::Kerdes, "Munkaidőkeret számfejtés korrekció", frame_message(c), false)) {
        if (!take_locks(false)) return;
        show(frame_correct(m_, inputs()));
    } else if (take_locks(false)) {
        show(run_from(Step::Szamfejt1a, m_, inputs()));
    }
    notify();
}

void Berb::kompenzacio() {
    if (view() || !take_locks(false)) return;
    show(compensate(m_, inputs()).notices);
    page_ = 1;  // "Jövedelem" to the front
    notify();
}

void Berb::osztoszam() {
    if (view() || emp_.jovtip != 1) return;
    if (profile_->divisor_open || !divisor_unlocked_) {
        divisor_unlocked_ = true;
        focus_ = profile_->divisor_open ? "tavdijo" : "oraoszto";
        notify();
        return;
    }
    if (!take_locks(false)) return;
    Notices out;
    default_divisor(m_, inputs());
    tavdijmeghat(m_, inputs(), out);
    for (Notice& n : run_from(Step::Szamfejt1, m_, inputs())) out.push_back(std::move(n));
    focus_ = "oraoszto";
    show(out);
    notify();
}

void Berb::tavdij_info() {
    if (view() || !rules_.year.absence_fee_correction) return;
    if (emp_.belepdat.is_empty()) {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, "Hiányzó adat!",
                              "A számítás csak akkor használható, ha ki van töltve a belépés dátuma! Ellenőrizze az "
                              "alkalmazott törzset!");
        return;
    }
    if (!env_.hivasok.tavdijkorr) return;
    const int n = n_;
    tavdijkorr_->set_filter([n](const Record& r) { return int_of(r, "sorsz") == n; });
    (void)tavdijkorr_->set_order("");
    (void)tavdijkorr_->go_top();
    TavdijEmployee e{emp_.nev, emp_.belepdat, emp_.szfejtmod, wage_box(m_, inputs())};
    const Decimal fee =
        env_.hivasok.tavdijkorr(*tavdijkorr_, e, ev_.ev, honapx_, m_.ber.oraoszto, m_.ber.tavdijo);
    tavdijkorr_->set_filter({});
    (void)load_correction();
    if (fee != m_.ber.tavdijo && take_locks(false)) {
        m_.ber.tavdijo = fee;
        show(run_from(Step::Szamfejt1, m_, inputs()));
    }
    notify();
}

void Berb::elozo_jovedelem() {
    if (!enabled("elozo_jov") || !visible("elozo_jov")) return;
    if (!berjov1_) {
        // The lines of the record stored last.
        const Outcome o = profile_->copy_previous ? profile_->copy_previous(m_, inputs(), last_stored(), true)
                                                  : y1112::copy_previous_income(m_, inputs(), last_stored());
        focus_ = o.focus;
        show(o.notices);
        notify();
        return;
    }
    // The employee's income lines stored last (the employee's records in storage order).
    Berjov previous;
    bool found = false;
    (void)each_of(*berjov1_, "sorsz", n_, [&](const Record& r) {
        Month tmp;
        month_from(tmp, nullptr, &r);
        previous = tmp.berjov;
        found = true;
        return true;
    });
    if (!found) {
        // Nothing to copy from (only the pay brought in is stored): the lines are still cleared.
        previous = Berjov{};
    }
    show(copy_previous_lines(m_, inputs(), previous));
    notify();
}

Ber Berb::last_stored() const {
    Ber previous;
    (void)each_of(*ber1_, "sorsz", n_, [&](const Record& r) {
        Month tmp;
        month_from(tmp, &r, nullptr);
        previous = tmp.ber;
        return true;
    });
    return previous;
}

void Berb::elozo_juttatas() {
    if (!enabled("elozo_jutt") || !visible("elozo_jutt")) return;
    if (profile_->copy_previous)
        show(profile_->copy_previous(m_, inputs(), last_stored(), false).notices);
    else
        show(copy_previous_benefits(m_, inputs(), last_stored()).notices);
    notify();
}

void Berb::jarulek_info() {
    const CeilingInput c = profile_->ceiling ? profile_->ceiling(m_, inputs()) : y1112::ceiling_input(m_, inputs());
    // The yearly ceiling: the insured days less the absent ones, times the daily ceiling.
    m_.w.nyjfhatx = rules_.settings.nyjfhat * Decimal(c.to.julian() - c.from.julian() + 1 - c.absent_days);
    const NyjfhatAtadas a{c};
    if (!env_.hivasok.urlap || !env_.hivasok.urlap("nyjfhat", a.ertekek()))
        env_.prompter.message(shell::Ikon::Informacio, shell::kCimProgram, shell::kNotAvailable);
}

void Berb::tagdij_nyugdijjarulekba() {
    if (view() || !visible("fund_buttons") || !take_locks(false)) return;
    y1112::fee_into_pension(m_);
    notify();
}

void Berb::nyugdijjarulek_tagdijba() {
    if (view() || !visible("fund_buttons") || !take_locks(false)) return;
    y1112::pension_into_fee(m_);
    notify();
}

bool Berb::press(std::string_view b) {
    const std::pair<std::string_view, void (Berb::*)()> actions[] = {
        {"jelenletek", &Berb::jelenletek},
        {"importalas", &Berb::importalas},
        {"mkeret", &Berb::mkeret},
        {"kompenzacio", &Berb::kompenzacio},
        {"osztoszam_gomb", &Berb::osztoszam},
        {"ctd", &Berb::tavdij_info},
        {"elozo_jov", &Berb::elozo_jovedelem},
        {"elozo_jutt", &Berb::elozo_juttatas},
        {"szocadoinf", &Berb::szocado_info},
        {"c_jarinf", &Berb::jarulek_info},
        {"tagdij_nyj", &Berb::tagdij_nyugdijjarulekba},
        {"nyj_tagdij", &Berb::nyugdijjarulek_tagdijba},
    };
    for (const auto& [name, action] : actions)
        if (name == b) {
            (this->*action)();
            return true;
        }
    return false;
}

void Berb::szocado_info() {
    env_.prompter.message(shell::Ikon::Figyelmeztetes, "Szociális adó kedvezmény",
                          "Amennyiben nem az egész hónapban tartott a munkaviszony (hóközi ki- ill. belépés esetén), "
                          "csak a besorolási bér és a tört havi jövedelem arányában vehető figyelembe a kedvezmény!");
}

shell::SourcePtr Berb::source(std::string_view field) {
    const std::string f(field);
    auto src = std::make_shared<shell::VariableSource>(
        [this, f]() -> Value {
            if (rules_.year.wage_on_employee && f == rules_.year.wage_box) return Value(m_.w.alapber);
            if (const FieldRef* r = find_field(f)) {
                if (const Decimal* d = r->number(m_)) return Value(*d);
                if (const std::string* t = r->text(m_)) return Value(*t);
                if (const bool* b = r->flag(m_)) return Value(*b);
            }
            return value(f);
        },
        [this, f](const Value& v) -> Status {
            // A refused change has been told (or needs no word); the box shows the month again.
            (void)type(f, v);
            return {};
        });
    sources_.push_back(src);
    return src;
}

// ---- saving ----

bool Berb::negative_payout() const { return m_.ber.kpkifber.is_negative() || m_.ber.atutber.is_negative(); }

Status Berb::write_unit() {
    auto values_of = [](const Month& m, FieldRef::Table t, const Cursor& c) {
        return record_values(m, t, c.schema());
    };
    // The income lines (a year that has them), the payroll record, (2011-2013) the employee's
    // base wage the wage box changed and (2014) the month's absence-fee correction row are one
    // unit on disk: all of them are written, or none (platform/table/unit.h).
    auto drop = [&] {
        ber_->revert();
        if (berjov_) berjov_->revert();
        alkalm_->revert();
        locked_ = employee_locked_ = false;
    };
    auto write = [&]() -> Status {
        std::vector<Cursor*> unit{alkalm_.get()};
        if (berjov_) unit.push_back(berjov_.get());
        unit.push_back(ber_.get());
        // The month's absence-fee correction row (2014), which later corrections read, with it.
        const bool korr = rules_.year.absence_fee_correction && tavdijkorr_;
        Status st;
        if (korr) {
            st = correction_row_buffered();
            unit.push_back(tavdijkorr_.get());
        }
        if (st.ok()) st = table::write_back_all(unit);
        if (korr) correction_row_done();
        if (!st.ok()) drop();
        return st;
    };

    Status st;
    // The employee's base wage the wage box changed (2011-2013), written with the month.
    if (wage_changed_) {
        if (!take_locks(true)) return Error(ErrorKind::Locked, "");
        if (st = alkalm_->set("alapber", Value(m_.w.alapber)); !st.ok()) {
            alkalm_->revert();
            employee_locked_ = false;
            return st;
        }
    }
    if (mode_ == 1) {
        // Another user may have stored the month meanwhile: checked again under the append lock.
        if (st = ber_->lock_append(); !st.ok()) {
            alkalm_->revert();
            employee_locked_ = false;
            return Error(st.error().kind, "A bértábla most nem bővíthető, mert más felhasználó is ment. Próbálja újra!");
        }
        if (find_committed(*ber1_, honapx_)) {
            ber_->unlock_append();
            alkalm_->revert();
            employee_locked_ = false;
            return Error(ErrorKind::Conflict, "Az alkalmazott " + shell::honap(honapx_) +
                                                  " havi bérét közben más felhasználó már rögzítette, ezért ez a "
                                                  "számfejtés nem menthető. Lépjen ki a Mégsem gombbal!");
        }
        // The year's earlier months this month was computed from, changed meanwhile by another
        // user (a change of the latest one saved after this month opened): its sums are stale.
        if (earlier_months_changed()) {
            ber_->unlock_append();
            alkalm_->revert();
            employee_locked_ = false;
            return Error(ErrorKind::Conflict, "Az alkalmazott korábbi havi béradatát közben más felhasználó "
                                              "módosította, ezért ez a számfejtés nem menthető. Lépjen ki a Mégsem "
                                              "gombbal, és számfejtse újra a hónapot!");
        }
        // Income lines left without their payroll record are reused, never doubled.
        const auto orphan = berjov_ ? find_committed(*berjov1_, honapx_) : std::nullopt;
        if (!berjov_) {
            // A year without income lines: the payroll record alone.
        } else if (orphan) {
            st = go(*berjov_, *orphan);
            if (st.ok()) st = berjov_->replace(values_of(m_, FieldRef::Table::Berjov, *berjov_));
        } else {
            st = berjov_->append(values_of(m_, FieldRef::Table::Berjov, *berjov_));
        }
        if (st.ok()) st = ber_->append(values_of(m_, FieldRef::Table::Ber, *ber_));
        if (st.ok()) st = write();
        else drop();
        employee_locked_ = false;
        ber_->unlock_append();
        if (!st.ok()) return st;
        ber_recno_ = ber_->recno();
        if (berjov_) berjov_recno_ = berjov_->recno();
        wage_written();
        return {};
    }
    // A changed month: still the employee's latest, locked since its first change.
    if (latest_after(honapx_)) {
        alkalm_->revert();
        employee_locked_ = false;
        return Error(ErrorKind::Conflict, "Az alkalmazottnak közben későbbi hónapja is rögzítésre került, ezért a(z) " +
                                              shell::honap(honapx_) + " havi béradat már nem módosítható. Lépjen ki a "
                                              "Mégsem gombbal!");
    }
    if (!take_locks(false)) {
        alkalm_->revert();
        employee_locked_ = false;
        return Error(ErrorKind::Locked, "");
    }
    if (!berjov_) {
        // A year without income lines: the payroll record alone.
    } else if (berjov_recno_) {
        st = go(*berjov_, berjov_recno_);
        if (st.ok()) st = berjov_->replace(values_of(m_, FieldRef::Table::Berjov, *berjov_));
    } else {
        st = berjov_->append(values_of(m_, FieldRef::Table::Berjov, *berjov_));
    }
    if (st.ok()) st = go(*ber_, ber_recno_);
    if (st.ok()) st = ber_->replace(values_of(m_, FieldRef::Table::Ber, *ber_));
    if (st.ok()) st = write();
    else drop();
    locked_ = employee_locked_ = false;
    if (!st.ok()) return st;
    if (berjov_ && !berjov_recno_) berjov_recno_ = berjov_->recno();
    wage_written();
    return {};
}

void Berb::wage_written() {
    if (!wage_changed_) return;
    wage_changed_ = false;
    emp_.alapber = m_.w.alapber;
}

Status Berb::correction_row_buffered() {
    const CorrectionRow row = correction_row(m_, ctx_);
    const std::string evhonap = year_month(ev_.ev, honapx_);
    const table::FieldValues values = {
        {"oledora", Value(row.oledora)},       {"vasarnap", Value(row.vasarnap)},
        {"ovasarnap", Value(row.ovasarnap)},   {"vaspotlek", Value(row.vaspotlek)},
        {"muszakora", Value(row.muszakora)},   {"muszakpotl", Value(row.muszakpotl)},
        {"ejszakora", Value(row.ejszakora)},   {"ejszakpotl", Value(row.ejszakpotl)},
    };
    auto find = [&]() -> std::optional<uint32_t> {
        std::optional<uint32_t> at;
        (void)each_of(*tavdijkorr_, "sorsz", n_, [&](const Record& r) {
            if (table::trimmed_of(r, "evhonap") == evhonap) {
                at = r.recno();
                return false;
            }
            return true;
        });
        return at;
    };
    VEXO_TRY(tavdijkorr_->set_buffering(table::Buffering::TableOptimistic));
    std::optional<uint32_t> at = find();
    if (!at) {
        // The month's row is missing: added under the append lock after looking again (held
        // until the unit is written).
        VEXO_TRY(tavdijkorr_->lock_append());
        at = find();
        if (!at) {
            table::FieldValues all = {{"sorsz", Value(Decimal(n_))}, {"evhonap", Value(evhonap)}};
            all.insert(all.end(), values.begin(), values.end());
            return tavdijkorr_->append(all);
        }
    }
    VEXO_TRY(tavdijkorr_->set_order(""));
    VEXO_TRY(tavdijkorr_->go_to(*at));
    return tavdijkorr_->replace(values);
}

void Berb::correction_row_done() {
    tavdijkorr_->revert();
    (void)tavdijkorr_->set_buffering(table::Buffering::None);
    tavdijkorr_->unlock_append();
}

std::pair<std::string, std::string> Berb::implausible_hours() const {
    if (view()) return {};
    // The days the month holds work on: its working days by the calendar (a company member's:
    // every day), and the rest days and holidays that the attendance shows worked.
    int napok = ctx_.n7;
    for (int d = 1; d <= ctx_.month_days && napok < ctx_.month_days; ++d)
        if (day_code(ctx_.calendar, d) != 'X' && day_code(m_.ber.jelenlet, d) == 'X') ++napok;
    const int64_t hatar = int64_t(napok) * kNapiOraKorlat;
    static constexpr std::pair<const char*, Decimal Berjov::*> sorok[] = {
        {"ora01", &Berjov::ora01}, {"ora02", &Berjov::ora02}, {"ora03", &Berjov::ora03}, {"ora04", &Berjov::ora04},
        {"ora05", &Berjov::ora05}, {"ora06", &Berjov::ora06}, {"ora07", &Berjov::ora07}, {"ora08", &Berjov::ora08},
        {"ora09", &Berjov::ora09}, {"ora10", &Berjov::ora10}};
    // The bound is for the month's hours together, whatever lines they stand on.
    Decimal ossz;
    const char* elso = nullptr;  // the first line that holds hours, and whether it is the only one
    bool egyetlen = true;
    for (auto [mezo, tag] : sorok) {
        const Decimal ora = m_.berjov.*tag;
        if (ora.is_zero()) continue;
        if (elso) egyetlen = false;
        else elso = mezo;
        ossz += ora;
    }
    if (!elso || ossz <= Decimal(hatar)) return {};
    std::string nev = "A jövedelemsorok óraszáma együtt";
    if (egyetlen) {
        nev = box_name(elso);
        nev[0] = 'A';
    }
    return {elso, nev + " (" + ossz.to_string() + " óra) több, mint amennyi a hónap munkanapjain napi " +
                      std::to_string(kNapiOraKorlat) + " órával ledolgozható (" + std::to_string(napok) + " nap × " +
                      std::to_string(kNapiOraKorlat) + " óra = " + std::to_string(hatar) + " óra)! Folytassuk?"};
}

bool Berb::mentes(bool declaration) {
    // Nothing computed from a blank setting is stored.
    if (!view() && !m_.w.lacking.empty()) {
        env_.prompter.message(shell::Ikon::Hiba, "Hiányzó beállítás", lacking_text());
        return false;
    }
    // August sick leave that goes on from July (2009): paid by its two shares, the chain again,
    // the parts told.
    if (!view() && m_.w.bsznap7 != 0) {
        Notices out;
        if (auto split = y0709::august_split(m_, inputs(), out)) {
            out.push_back(y0709::split_notice(*split, m_, inputs()));
            show(out);
            notify();
        }
    }
    if (declaration && !enabled("mentes_nyomtatvany")) return false;
    if (declaration && honapx_ < profile_->declaration_from) return false;
    // Hours no month holds are asked about, as a negative payout is; "Nem" brings up the line.
    if (auto [mezo, kerdes] = implausible_hours(); !mezo.empty()) {
        if (!env_.prompter.question(shell::Ikon::Figyelmeztetes, "HIBA!", kerdes, false)) {
            const auto& lapok = page_set(*profile_)->pages;
            for (size_t i = 0; i < lapok.size(); ++i)
                for (const PageRow& sor : lapok[i].rows)
                    for (const PageCell& cella : sor)
                        if (cella.name == mezo) page_ = int(i);
            focus_ = mezo;
            return false;
        }
    }
    if (profile_->save_questions) {
        // The year's questions in order; "Nem" brings up the question's page.
        for (const SaveQuestion& q : profile_->save_questions(m_, inputs())) {
            if (env_.prompter.question(shell::Ikon::Figyelmeztetes, q.title, q.text, true)) continue;
            page_ = q.page - 1;
            focus_ = q.focus;
            return false;
        }
        return write_and_close(declaration);
    }
    // The tax credit claimed above its income limit (2011): "Nem" brings up "SZJA".
    if (y1112::credit_limit_passed(m_, inputs()) &&
        !env_.prompter.question(shell::Ikon::Figyelmeztetes, "Figyelmeztetés",
                                "A munkavállaló éves jövedelme meghaladta az adójóváírás jogosultsági határát! "
                                "Folytassuk?",
                                true)) {
        page_ = 5;
        return false;
    }
    // 2007-2009: the credits' questions in their order, each "Nem" bringing up "SZJA".
    for (const Notice& q : y0709::save_questions(m_, inputs(), declaration))
        if (!env_.prompter.question(icon_of(q.icon), q.title, q.text, true)) {
            page_ = declaration ? profile_->declaration_credit_page : 5;
            return false;
        }
    if (negative_payout()) {
        page_ = 8;
        focus_ = "kpkifber";
    }
    if (negative_payout() &&
        !env_.prompter.question(shell::Ikon::Figyelmeztetes, "HIBA!",
                                declaration ? "A kifizetett, vagy az átutalt bér negatív! Folytassuk?"
                                            : "A kifizetett vagy az átutalt bér negatív! Folytassuk?",
                                false))
        return false;
    return write_and_close(declaration);
}

bool Berb::write_and_close(bool declaration) {
    if (!view()) {
        if (Status st = write_unit(); !st.ok()) {
            if (!st.error().message.empty()) {
                std::vector<std::string> tablak;
                for (const Cursor* c : {berjov_.get(), ber_.get(), wage_changed_ ? alkalm_.get() : nullptr,
                                        rules_.year.absence_fee_correction ? tavdijkorr_.get() : nullptr})
                    if (c) tablak.push_back(file_name_of(c->path()));
                env_.prompter.message(shell::Ikon::Hiba, "HIBA!", shell::mentes_hiba("A hónap", st.error(), tablak));
            }
            notify();
            return false;
        }
        saved_ = true;
        notes_.release_all();
    }
    if (declaration && !profile_->declaration.empty()) open_declaration();
    return true;
}

void Berb::open_declaration() {
    // The declaration form works on this form's tables as they stand: the employee, the saved
    // month and its income lines, the suspension periods of the employee.
    const std::string form(profile_->declaration);
    if (ber_recno_) (void)go(*ber_, ber_recno_);
    if (berjov_ && berjov_recno_) (void)go(*berjov_, berjov_recno_);
    Atadas08 a;
    a.honap = honapx_;
    a.berbol = true;
    a.rekordokkal = true;
    a.alkalm = {company("alkalm.dbf").string(), alkalm_recno_};
    a.ber = {company(std::string(ev_.bertabla) + ".dbf").string(), ber_recno_};
    a.berjov = {berjov_ ? company("berjov.dbf").string() : std::string(), berjov_recno_};
    a.kiesoido = company("kiesoido.dbf").string();
    a.sorsz = n_;
    if (!env_.hivasok.urlap || !env_.hivasok.urlap(form, a.ertekek()))
        env_.prompter.message(shell::Ikon::Informacio, shell::kCimProgram, shell::kNotAvailable);
}

bool Berb::valtozott() const { return wage_changed_ || !same_stored(opened_, m_); }

void Berb::megsem() {
    ber_->revert();
    if (berjov_) berjov_->revert();
    alkalm_->revert();
    locked_ = employee_locked_ = wage_changed_ = false;
    notes_.release_all();
}

}  // namespace vexo::payroll
