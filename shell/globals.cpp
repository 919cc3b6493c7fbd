#include "shell/globals.h"

#include <algorithm>
#include <utility>

#include "platform/expr/expr.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

using Getter = std::function<Value(const Globals&)>;

Value text(const std::string& s) { return Value(s); }

const std::vector<std::pair<std::string, Getter>>& table() {
    static const std::vector<std::pair<std::string, Getter>> t = [] {
        std::vector<std::pair<std::string, Getter>> v;
        auto add = [&](std::string name, Getter g) { v.emplace_back(std::move(name), std::move(g)); };
#define VEXO_TEXT(name) add(#name, [](const Globals& g) { return text(g.name); })
#define VEXO_BOOL(name) add(#name, [](const Globals& g) { return Value(g.name); })
#define VEXO_INT(name) add(#name, [](const Globals& g) { return Value(Decimal(g.name)); })
        add("aktazon", [](const Globals& g) { return g.aktazon ? Value(*g.aktazon) : Value(false); });
        VEXO_TEXT(kev); VEXO_TEXT(ktar);
        VEXO_TEXT(hova); VEXO_TEXT(hovap); VEXO_TEXT(hovape); VEXO_TEXT(hovaa); VEXO_TEXT(hovab);
        VEXO_TEXT(hovas); VEXO_TEXT(hovaks); VEXO_TEXT(hovat); VEXO_TEXT(hovatt); VEXO_TEXT(hovate);
        VEXO_TEXT(hovapx); VEXO_TEXT(hovapex); VEXO_TEXT(hovaax); VEXO_TEXT(hovabx); VEXO_TEXT(hovasx);
        VEXO_TEXT(hovaksx); VEXO_TEXT(hovatx); VEXO_TEXT(hovattx); VEXO_TEXT(hovatex);
        VEXO_TEXT(kicsoda);
        VEXO_BOOL(afasvall); VEXO_BOOL(mgx); VEXO_BOOL(vszx); VEXO_BOOL(puafasx); VEXO_BOOL(kivasx);
        VEXO_BOOL(evasx); VEXO_BOOL(koronakedv); VEXO_BOOL(koronakedv2); VEXO_BOOL(olmkapcsx);
        VEXO_BOOL(katasx); VEXO_TEXT(ugyfeladoszamx);
        VEXO_BOOL(kataskkx); VEXO_BOOL(szakkep75); VEXO_BOOL(szakkepkedv105); VEXO_BOOL(szakkepkedv105mb);
        for (int i = 0; i < 10; ++i)
            add("b" + std::to_string(i + 1) + "x", [i](const Globals& g) { return Value(g.bx[i]); });
        VEXO_BOOL(engbelvo); VEXO_INT(datselectx); VEXO_BOOL(ablmaxim);
        for (int i = 0; i < 4; ++i) add("ny" + std::to_string(i + 1), [i](const Globals& g) { return Value(g.ny[i]); });
        for (int i = 0; i < 3; ++i) add("ali" + std::to_string(i + 1), [i](const Globals& g) { return Value(g.ali[i]); });
        VEXO_TEXT(datnyomtat); VEXO_TEXT(komnyomtat);
        VEXO_BOOL(cdatnyomtat); VEXO_BOOL(cidonyomtat); VEXO_BOOL(hcsiknyomtat);
        VEXO_TEXT(fel1); VEXO_TEXT(idoszak); VEXO_INT(peldanyszam); VEXO_BOOL(kellpeldanyszam); VEXO_BOOL(bercsopnyom); VEXO_BOOL(elsooldal);
        for (int i = 0; i < 5; ++i)
            add("tempf" + std::to_string(i + 1), [i](const Globals& g) { return text(g.tempf[i]); });
        VEXO_INT(hazon); VEXO_BOOL(reghiba); VEXO_BOOL(modositott);
        add("ataddat", [](const Globals& g) { return Value(g.ataddat); });
        add("datix", [](const Globals& g) { return Value(g.datix); });
        VEXO_TEXT(bizix); VEXO_BOOL(rt); VEXO_BOOL(rtlehet);
        add("ro", [](const Globals& g) { return Value(g.ro); });
        VEXO_TEXT(ujtetatad); VEXO_TEXT(aktalknev); VEXO_TEXT(mivolt);
        VEXO_BOOL(lehetzarni);
        add("utdat", [](const Globals& g) { return g.utdat; });
        VEXO_BOOL(osszhet); VEXO_BOOL(partreszlmutat); VEXO_BOOL(alkreszlmutat); VEXO_BOOL(partkivtip);
        VEXO_TEXT(aktprgver); VEXO_TEXT(prgsn); VEXO_TEXT(n1);
        VEXO_INT(honapatad); VEXO_INT(befizstatusz); VEXO_INT(bizkeres);
        VEXO_INT(bernyomtsorsz); VEXO_TEXT(vallalm29et);
        add("gafabex", [](const Globals& g) { return Value(g.gafabex); });
        add("gafavix", [](const Globals& g) { return Value(g.gafavix); });
        add("pey", [](const Globals& g) { return Value(g.pey); });
        add("bey", [](const Globals& g) { return Value(g.bey); });
#undef VEXO_TEXT
#undef VEXO_BOOL
#undef VEXO_INT
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return v;
    }();
    return t;
}

}  // namespace

std::optional<Value> Globals::lookup(std::string_view name) const {
    const auto& t = table();
    std::string key = text::lower_ascii(name);
    auto it = std::lower_bound(t.begin(), t.end(), key, [](auto& e, const std::string& k) { return e.first < k; });
    if (it == t.end() || it->first != key) return std::nullopt;
    return it->second(*this);
}

const std::vector<std::string>& Globals::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> r;
        for (auto& e : table()) r.push_back(e.first);
        return r;
    }();
    return n;
}

void Globals::set_year(int year) {
    ev = year;
    kev = year ? years::szoveg(year) : std::string();
}

void Globals::set_company_year(std::string_view azonosito, int year) {
    set_year(year);
    ktar = text::trim(azonosito) + kev;
    auto path = [&](const char* file) { return ktar + "/" + file; };
    hova = path("vexo.dbf");
    hovap = path("partner.dbf");   hovapx = path("partner.cdx");
    hovape = path("pb.dbf");       hovapex = path("pb.cdx");
    hovaa = path("alkalm.dbf");    hovaax = path("alkalm.cdx");
    hovab = path("ber.dbf");       hovabx = path("ber.cdx");
    hovas = path("szamlak.dbf");   hovasx = path("szamlak.cdx");
    hovaks = path("kszamlak.dbf"); hovaksx = path("kszamlak.cdx");
    hovat = path("eszkoz.dbf");    hovatx = path("eszkoz.cdx");
    hovatt = path("tartozek.dbf"); hovattx = path("tartozek.cdx");
    hovate = path("teertek.dbf");  hovatex = path("teertek.cdx");
}

bool Globals::has_client() const { return aktazon && !text::trim(*aktazon).empty(); }

bool Globals::has_books() const { return has_client() && ev != 0 && ktar.size() > kev.size(); }

void Globals::clear_client() {
    aktazon.reset();
    set_year(0);
    kicsoda.clear();
    ugyfeladoszamx.clear();
    ktar.clear();
    for (std::string* p : {&hova, &hovap, &hovape, &hovaa, &hovab, &hovas, &hovaks, &hovat, &hovatt, &hovate, &hovapx,
                           &hovapex, &hovaax, &hovabx, &hovasx, &hovaksx, &hovatx, &hovattx, &hovatex})
        p->clear();
    afanevtomb = {};
}

std::string Globals::current_client(std::string_view conf_aktazon) const {
    if (aktazon) return *aktazon;
    return std::string(conf_aktazon);
}

Globals& globals() {
    static Globals g;
    return g;
}

bool Globals::pontosan() { return expr::exact_switch(); }

void Globals::set_pontosan(bool on) { expr::set_exact_switch(on); }

}  // namespace vexo::shell
