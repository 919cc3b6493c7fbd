#include "benefits/casual/napbev.h"

#include "benefits/casual/alkmv09.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::casual {

std::vector<Value> NapAtadas::ertekek() const { return {Value(Decimal(sorsz)), Value(Decimal(ho))}; }

NapAtadas NapAtadas::ertekekbol(const std::vector<Value>& v) {
    auto egesz = [&](size_t i) {
        return i < v.size() && v[i].is_numeric() ? int(vexo::int_of(v[i].as_decimal())) : 0;
    };
    return {egesz(0), egesz(1)};
}

const NapbevSzabaly& alkmvbev10_szabaly() {
    static const NapbevSzabaly sz{"alkmvbev10", "Egyszerűsített foglalkoztatás rögzítése",
                                  {"Kifizetés", "Járulék", "Óra"}, 6, false, true, false, true};
    return sz;
}

const NapbevSzabaly& alkmvbev_szabaly() {
    static const NapbevSzabaly sz{"alkmvbev", "Alkalmi munkavállaló rögzítése", {"Kifizetés", "Közteherjegy"}, 4,
                                  true, false, true, false};
    return sz;
}

Napbev::Napbev(const NapbevSzabaly& sz, const Kornyezet& k) : sz_(sz), k_(k) {}

Result<std::unique_ptr<Napbev>> Napbev::open(const NapbevSzabaly& sz, const Kornyezet& k) {
    std::unique_ptr<Napbev> n(new Napbev(sz, k));
    table::Cursor* alkalm = k.ws ? k.ws->cursor("alkalm") : nullptr;
    n->alkmv_ = k.ws ? k.ws->cursor("alkmv") : nullptr;
    if (!alkalm || !n->alkmv_) return Error(ErrorKind::NotFound, "A munkavállalók vagy a havi adatok táblája nincs megnyitva.");
    Munkavallalo& m = n->m_;
    m.sorsz = k.sorsz;
    m.nev = payroll::person_from(alkalm).nev;
    m.alkmvtip = table::int_of(*alkalm, "alkmvtip");
    if (auto v = alkalm->get("jarnelkul"); v && v->type() == ValueType::Logical) m.jarnelkul = v->logical();
    m.alkmbertip = table::int_of(*alkalm, "alkmbertip");
    m.alkmber = table::decimal_of(*alkalm, "alkmber");
    m.alkmido = table::decimal_of(*alkalm, "alkmido");
    if (sz.savok) {
        auto s = savok_betolt(k.adat);
        if (s) n->savok_ = std::move(*s);
        else n->hiany_ = s.error().message;
    } else {
        auto t = terhek_betolt(k.adat, k.ev);
        if (!t) return t.error();
        n->t_ = *t;
    }
    auto o = megnyit(*n->alkmv_, m, k.ho, sz.orak);
    if (!o) return o.error();
    n->r_ = o->rekord;
    n->uj_ = o->uj;
    n->recno_ = n->alkmv_->recno();
    n->jegyzet_ = std::make_unique<shell::LockNotes>(k.adat, sz.nev);
    return n;
}

Napbev::Valasz Napbev::rogzit() {
    if (!uj_ && recno_) (void)alkmv_->go_to(recno_);
    Status st = alkmv_->replace(mezok(r_, sz_.orak));
    if (!st) {
        if (st.error().kind == ErrorKind::Locked)
            return {shell::lock_message("a munkavállaló " + honap_nev(k_.ho) + " havi adatai",
                                        jegyzet_->holder(*alkmv_, recno_)),
                    "Figyelem", false};
        return {st.error().message, "Hiba", false};
    }
    if (!zarolva_ && !uj_ && recno_) {
        (void)jegyzet_->hold(*alkmv_, recno_);
        zarolva_ = true;
    }
    return {};
}

Napbev::Valasz Napbev::jov(int nap, const Decimal& p) {
    if (nap < 1 || nap > kNapok) return {};
    r_.jov[size_t(nap - 1)] = p;
    Valasz v;
    if (sz_.savok) {
        if (hiany_) r_.osszesit();
        else {
            BelyegDontes d = jovell_belyeg(r_, nap, savok_);
            if (!d.uzenet.empty()) v = {d.uzenet, "Hibás adat!", true};
        }
    } else {
        jovell(r_, nap, t_, m_);
    }
    Valasz w = rogzit();
    return w.uzenet.empty() ? v : w;
}

Napbev::Valasz Napbev::ora(int nap, int h) {
    if (nap < 1 || nap > kNapok || !sz_.orak) return {};
    Valasz v;
    if (!oraell(r_, nap, h, t_, m_)) v = {kOraHiba, "Hibás érték", true};
    Valasz w = rogzit();
    return w.uzenet.empty() ? v : w;
}

Napbev::Valasz Napbev::jegy(int nap, const Decimal& b) {
    if (nap < 1 || nap > kNapok || !sz_.belyeg_szerkesztheto) return {};
    r_.belyeg[size_t(nap - 1)] = b;
    r_.osszesit();
    return rogzit();
}

Status Napbev::ment() {
    if (!uj_ && recno_) (void)alkmv_->go_to(recno_);
    Status st = casual::ment(*alkmv_, r_, uj_, sz_.orak);
    if (!st) {
        if (st.error().kind == ErrorKind::Conflict && st.error().message != kKozbenLetrejott)
            return Error(ErrorKind::Conflict, kModositasSikertelen);
        return st;
    }
    jegyzet_->release_all();
    zarolva_ = false;
    return {};
}

void Napbev::megsem() {
    alkmv_->revert();
    if (jegyzet_) jegyzet_->release_all();
    zarolva_ = false;
}

}  // namespace vexo::benefits::casual
