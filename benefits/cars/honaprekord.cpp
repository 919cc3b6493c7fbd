#include "benefits/cars/honaprekord.h"

#include "payroll/tabla.h"

namespace vexo::benefits::cars {

Result<uint32_t> HonapRekord::keres() {
    VEXO_TRY(c_.go_top());
    while (!c_.eof()) {
        if (kulcs_(c_.record())) return c_.recno();
        VEXO_TRY(c_.skip());
    }
    return uint32_t(0);
}

HonapRekord::~HonapRekord() {
    if (zarolt_) c_.unlock_record(recno_);
    if (jegyzet_) jegyzet_->release_all();
}

Result<std::unique_ptr<HonapRekord>> HonapRekord::open(const std::filesystem::path& tabla, Kulcs kulcs,
                                                       const std::filesystem::path& adat, std::string urlap,
                                                       std::string mi, bool zarol, shell::Prompter& p) {
    auto c = payroll::open_table(tabla, table::OpenMode::Shared, "a hónap adatai nem nyithatók meg");
    if (!c) return c.error();
    std::unique_ptr<HonapRekord> h(new HonapRekord(std::move(*c), std::move(kulcs), std::move(mi), p));
    auto r = h->keres();
    if (!r) return r.error();
    h->recno_ = *r;
    if (!h->recno_) return h;
    VEXO_TRY(h->c_.go_to(h->recno_));
    if (!zarol) {
        h->csak_olvas_ = true;
        return h;
    }
    h->jegyzet_ = std::make_unique<shell::LockNotes>(adat, std::move(urlap));
    h->c_.set_lock_wait(0);
    if (auto st = h->c_.lock_record(h->recno_); !st.ok()) {
        if (st.error().kind != ErrorKind::Locked) return st.error();
        p.message(shell::Ikon::Figyelmeztetes, "Figyelem",
                  shell::lock_message(h->mi_, h->jegyzet_->holder(h->c_, h->recno_)) +
                      " A hónapot most csak megtekinteni lehet.");
        h->csak_olvas_ = true;
        return h;
    }
    h->zarolt_ = true;
    (void)h->jegyzet_->hold(h->c_, h->recno_);  // the note only names the holder to another user
    return h;
}

bool HonapRekord::ment(const table::FieldValues& mezok, const table::FieldValues& uj) {
    if (csak_olvas_) return false;
    auto hiba = [&](const std::string& s) {
        p_.message(shell::Ikon::Hiba, "HIBA!", s);
        return false;
    };
    if (recno_) {
        if (auto st = c_.go_to(recno_); !st.ok()) return hiba(st.error().message);
        if (auto st = c_.replace(mezok); !st.ok()) return hiba(st.error().message);
        return true;
    }
    if (auto st = c_.lock_append(); !st.ok()) return hiba(st.error().message);
    auto van = keres();
    if (!van || *van) {
        c_.unlock_append();
        return hiba(!van ? van.error().message
                         : "Ezt a hónapot (" + mi_ + ") időközben más felhasználó már rögzítette, ezért nem írtam felül.");
    }
    table::FieldValues minden = mezok;
    minden.insert(minden.end(), uj.begin(), uj.end());
    auto st = c_.append(minden);
    c_.unlock_append();
    if (!st.ok()) return hiba(st.error().message);
    recno_ = c_.recno();
    return true;
}

}  // namespace vexo::benefits::cars
