#include "shell/beallit.h"

#include "platform/years/evtabla.h"

#include <QString>
#include <QUrl>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/safefile.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

namespace fs = std::filesystem;
using table::Cursor;

constexpr const char* kNincsAnyk = "Nem sikerült megállapítani az ABEVJAVA könyvtárát!";

// A field's source that runs the rules of the form on each value written through it: `check`
// may refuse the value (the control keeps the user with its message) or give the value to
// store in its place, `after` runs once it is stored. Every change of the field is passed on.
class RuleSource : public ControlSource {
public:
    using Check = std::function<Result<Value>(const Value&)>;
    RuleSource(SourcePtr inner, std::function<void(const Value&)> after, Check check = {})
        : inner_(std::move(inner)), after_(std::move(after)), check_(std::move(check)) {
        id_ = inner_->listen([this] { changed(); });
    }
    ~RuleSource() override { inner_->unlisten(id_); }
    Value get() const override { return inner_->get(); }
    std::optional<FieldShape> shape() const override { return inner_->shape(); }

protected:
    Status write(const Value& v) override {
        Value stored = v;
        if (check_) {
            auto checked = check_(v);
            if (!checked) return checked.error();
            stored = *checked;
        }
        VEXO_TRY(inner_->set(stored));
        if (after_) after_(stored);
        return {};
    }

private:
    SourcePtr inner_;
    std::function<void(const Value&)> after_;
    Check check_;
    int id_ = -1;
};

// The largest whole number a numeric field of the shape holds (99 for N(2,0)).
int64_t largest(const std::optional<FieldShape>& shape) {
    int digits = shape && shape->width > 0 ? shape->width - (shape->decimals > 0 ? shape->decimals + 1 : 0) : 18;
    int64_t n = 0;
    for (int i = 0; i < digits && i < 18; ++i) n = n * 10 + 9;
    return n;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The first 255 bytes of the file (a regular file, never through a link); nullopt when it
// cannot be read so.
std::optional<std::string> head(const fs::path& p) {
    auto f = safe::open_file(p.string());
    if (!f) return std::nullopt;
    std::string s(255, '\0');
    const ssize_t n = ::pread(f->get(), s.data(), s.size(), 0);
    if (n < 0) return std::nullopt;
    s.resize(size_t(n));
    return s;
}

}  // namespace

AnykKornyezet AnykKornyezet::from_environment() {
    AnykKornyezet e{env("windir"), env("userprofile")};
    if (e.userprofile.empty()) e.userprofile = env("HOME");
    return e;
}

std::string anyk_cfg_mappa(std::string_view cfg, Platform platform) {
    std::string_view line = cfg.substr(0, cfg.find_first_of("\r\n"));
    std::string path = text::trim(line.size() > 15 ? line.substr(15) : std::string_view());
    if (platform != Platform::Windows) return path;
    for (auto& c : path)
        if (c == '/') c = '\\';
    return QString::fromStdString(path).toUpper().toStdString();
}

Result<std::string> anyk_kereses(const AnykKornyezet& env, const AbevBeallitas& b) {
    std::optional<std::string> cfg;
    if (!env.windir.empty()) cfg = head(fs::path(env.windir) / "abevjavapath.cfg");
    if (!cfg && !env.userprofile.empty()) cfg = head(fs::path(env.userprofile) / ".abevjava" / "abevjavapath.cfg");
    if (!cfg) return Error(ErrorKind::NotFound, kNincsAnyk);
    return anyk_script_in(anyk_cfg_mappa(*cfg, b.platform), b);
}

bool https_cim(std::string_view cim) {
    const QUrl url(QString::fromUtf8(cim.data(), qsizetype(cim.size())), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool nyenyi_nevter(std::string_view cim) {
    const QUrl url(QString::fromUtf8(cim.data(), qsizetype(cim.size())), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty() &&
           url.path() == QLatin1String("/ENyenyiImportSchema") && !url.hasQuery() && !url.hasFragment();
}

Status uj_adatmappa_utvonalai(Cursor& conf, const AnykKornyezet& env, Platform platform) {
    if (platform == Platform::Windows) return {};
    AbevBeallitas b;
    b.adatmappa = fs::absolute(fs::path(conf.path()).parent_path()).string();
    b.platform = platform;
    if (int at = conf.field_index("abevj_kt"); at >= 0) {
        // A path longer than the field would be cut and name no program: the field stays empty.
        std::string script = anyk_kereses(env, b).value_or("");
        if (text::to_u32(script).size() > size_t(conf.schema().field(at).width)) script.clear();
        VEXO_TRY(conf.set("abevj_kt", Value(script)));
    }
    if (conf.field_index("ment_kt") >= 0) VEXO_TRY(conf.set("ment_kt", Value(std::string())));
    return {};
}

Beallitasok::Beallitasok(Cursor cursor, fs::path data_folder, int ev, std::function<void(bool)> hatterkep,
                         Platform platform)
    : conf_(std::move(cursor)),
      fields_(conf_),
      data_folder_(std::move(data_folder)),
      ev_(ev),
      hatterkep_(std::move(hatterkep)),
      platform_(platform) {}

Result<std::unique_ptr<Beallitasok>> Beallitasok::open(const fs::path& data_folder, int ev,
                                                       std::function<void(bool)> hatterkep, Platform platform) {
    auto c = Cursor::open((data_folder / "conf.dbf").string());
    if (!c) return Error(c.error().kind, "A beállítások (conf.dbf) nem nyithatók meg: " + c.error().message);
    VEXO_TRY(c->set_buffering(table::Buffering::RowOptimistic));
    VEXO_TRY(c->go_top());
    if (c->eof()) return Error(ErrorKind::NotFound, "A conf.dbf táblában nincs beállítás.");
    return std::make_unique<Beallitasok>(std::move(*c), data_folder, ev, std::move(hatterkep), platform);
}

Result<SourcePtr> Beallitasok::field(std::string_view name) {
    if (auto it = sources_.find(name); it != sources_.end()) return it->second;
    auto inner = fields_.field(name);
    if (!inner) return inner.error();
    SourcePtr s = *inner;
    if (name == "b2" || name == "b3") {
        // The preview first and the printer dialog exclude each other.
        std::string other = name == "b2" ? "b3" : "b2";
        s = std::make_shared<RuleSource>(s, [this, other](const Value& v) {
            if (table::bool_of(v) && table::bool_of(get(other))) (void)set(other, Value(false));
        });
    } else if (name == "hatterkep") {
        s = std::make_shared<RuleSource>(s, [this](const Value& v) {
            if (hatterkep_) hatterkep_(table::bool_of(v));
        });
    } else if (name == "abnap" || name == "abnap08") {
        // Days of a deferral: none or more, as many as the field holds.
        int64_t most = largest(s->shape());
        s = std::make_shared<RuleSource>(s, nullptr, [most](const Value& v) -> Result<Value> {
            if (!v.is_numeric()) return Error(ErrorKind::Invalid, "Hibás szám!");
            Decimal d = v.as_decimal();
            if (d < Decimal(0) || d > Decimal(most) || d.normalized().scale() > 0)
                return Error(ErrorKind::Invalid, "Az áfa halasztása 0 és " + std::to_string(most) + " nap között lehet!");
            return v;
        });
    } else if (name == "olzulturl" || name == "olszsugo") {
        // Opened in the browser: an https address or none.
        s = std::make_shared<RuleSource>(s, nullptr, [](const Value& v) -> Result<Value> {
            const std::string t = v.is_text() ? text::trim(v.text()) : std::string();
            if (!t.empty() && !https_cim(t))
                return Error(ErrorKind::Invalid, "A cím csak https:// kezdetű internetes cím lehet, például "
                                                 "https://pelda.hu/oldal.");
            return Value(t);
        });
    } else if (name == "nyenyins") {
        s = std::make_shared<RuleSource>(s, nullptr, [](const Value& v) -> Result<Value> {
            const std::string t = v.is_text() ? text::trim(v.text()) : std::string();
            if (!t.empty() && !nyenyi_nevter(t))
                return Error(ErrorKind::Invalid, std::string("A NYENYI import névtere egy internetes cím, amelynek "
                                                             "útvonala /ENyenyiImportSchema, például ") +
                                                     kNyenyiNevterAlap + ".");
            return Value(t);
        });
    } else if (name == "abev_kt" || name == "abevj_kt") {
        // A path typed into the box names the program as the folder pickers do.
        bool anyk = name == "abevj_kt";
        s = std::make_shared<RuleSource>(s, nullptr, [this, anyk](const Value& v) -> Result<Value> {
            auto path = program_path(anyk, v.is_text() ? v.text() : std::string());
            if (!path) return path.error();
            return Value(*path);
        });
    }
    sources_.emplace(std::string(name), s);
    return s;
}

Value Beallitasok::get(std::string_view name) const {
    auto v = conf_.get(name);
    return v ? *v : Value();
}

Status Beallitasok::set(std::string_view name, const Value& v) {
    auto s = field(name);
    if (!s) return s.error();
    return (*s)->set(v);
}

bool Beallitasok::set_path(const char* field, const std::string& path, Prompter& prompter) {
    // A longer path would be cut to the field's width and name no program.
    auto src = this->field(field);
    size_t width = src && (*src)->shape() ? size_t((*src)->shape()->width) : 0;
    if (text::to_u32(path).size() > width) {
        prompter.message(Ikon::Hiba, kCimHiba, "Az útvonal nem fér el a beállítások között (legfeljebb " +
                                                  std::to_string(width) + " karakter lehet): " + path);
        return false;
    }
    if (auto st = set(field, Value(path)); !st.ok()) {
        prompter.message(Ikon::Hiba, kCimHiba, st.error().message);
        return false;
    }
    return true;
}

const char* Beallitasok::halasztas_mezo(int ev) { return years::legkozelebbi(ev).halasztas_mezo.data(); }

Result<std::string> Beallitasok::program_path(bool anyk, const std::string& typed) const {
    std::string p = text::trim(typed);
    if (p.empty()) return p;  // no form program of that kind
    std::error_code ec;
    bool folder = fs::is_directory(p, ec);
    if (anyk) {
        // A folder of the installation, or the start script in it.
        auto script = anyk_script_in(folder ? p : fs::path(p).parent_path().string(), abev());
        if (script && (folder || fs::equivalent(*script, p, ec))) return *script;
        if (!script && script.error().kind != ErrorKind::NotFound) return script.error();  // one that may not be started, named
        return Error(ErrorKind::NotFound, "A megadott könyvtárban nem találtam az ABEVJAVA programot!");
    }
    fs::path exe = folder ? fs::path(p) / "ABEV.EXE" : fs::path(p);
    if (!fs::is_regular_file(exe, ec))
        return Error(ErrorKind::NotFound, "A megadott könyvtárban nem találtam az ABEV programot!");
    return exe.string();
}

AbevBeallitas Beallitasok::abev() const {
    auto text_of = [this](const char* f) {
        Value v = get(f);
        return v.is_text() ? text::trim(v.text()) : std::string();
    };
    return AbevBeallitas{text_of("abev_kt"), text_of("abevj_kt"), data_folder_.string(), platform_};
}

void Beallitasok::abev_mappa(const std::string& folder, Prompter& prompter) {
    if (folder.empty()) return;
    fs::path exe = fs::path(folder) / "ABEV.EXE";
    std::error_code ec;
    if (!fs::is_regular_file(exe, ec)) {
        prompter.message(Ikon::Nincs, kCimProgram, "A megadott könyvtárban nem találtam az ABEV programot!");
        return;
    }
    set_path("abev_kt", exe.string(), prompter);
}

void Beallitasok::abevj_mappa(const std::string& folder, Prompter& prompter) {
    if (folder.empty()) return;
    auto script = anyk_script_in(folder, abev());
    if (!script) {
        prompter.message(Ikon::Nincs, kCimProgram,
                         script.error().kind == ErrorKind::NotFound ? std::string("A megadott könyvtárban nem találtam az ABEVJAVA programot!")
                                                                    : script.error().message);
        return;
    }
    set_path("abevj_kt", *script, prompter);
}

void Beallitasok::abevj_kereses(const AnykKornyezet& env, Prompter& prompter) {
    auto script = anyk_kereses(env, abev());
    if (!script) {
        prompter.message(Ikon::Figyelmeztetes, "Könyvtár keresés",
                         script.error().kind == ErrorKind::NotFound ? std::string(kNincsAnyk) : script.error().message);
        return;
    }
    if (set_path("abevj_kt", *script, prompter)) prompter.message(Ikon::Nincs, kCimProgram, "ABEVJAVA könyvtára:\n" + *script);
}

bool Beallitasok::mentes(Globals& g, Prompter& prompter) {
    if (auto st = conf_.write_back(); !st.ok()) {
        if (st.error().kind == ErrorKind::Conflict) {
            conf_.revert();
            fields_.refresh();
            prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, kModositasiHiba);
        } else {
            prompter.message(Ikon::Hiba, kCimHiba, st.error().message);
        }
        return false;
    }
    auto logical = [this](const char* f, bool& into) {
        if (Value v = get(f); v.type() == ValueType::Logical) into = v.logical();
    };
    for (size_t i = 0; i < g.bx.size(); ++i) logical(("b" + std::to_string(i + 1)).c_str(), g.bx[i]);
    logical("ablmax", g.ablmaxim);
    logical("belvo", g.engbelvo);
    if (Value v = get("datselect"); v.is_numeric()) g.datselectx = int(v.as_decimal().to_int64().value_or(1));
    return true;
}

void Beallitasok::megsem() {
    conf_.revert();
    fields_.refresh();
}

}  // namespace vexo::shell
