#include "platform/report/document.h"

#include <QGuiApplication>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "platform/core/text.h"
#include "platform/expr/picture.h"
#include "platform/report/text.h"

namespace vexo::report {

namespace {

constexpr double kStampHeight = 5;
constexpr double kEpsilon = 1e-9;  // millimetres

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// What expressions find as variables: the page number and count, the report variables,
// then the caller's variables.
class ReportVariables : public expr::RecordSource {
public:
    ReportVariables(std::vector<std::string> own, const expr::RecordSource* outer) : own_(std::move(own)), outer_(outer) {
        values_.resize(own_.size(), Value(Decimal(0)));
    }
    std::optional<int> find(std::string_view name) const override {
        std::string u = upper(name);
        for (size_t i = 0; i < own_.size(); ++i)
            if (own_[i] == u) {
                used_.push_back(int(i));
                return int(i);
            }
        if (!outer_) return std::nullopt;
        auto slot = outer_->find(name);
        if (!slot) return std::nullopt;
        outer_slots_.push_back(*slot);
        return int(own_.size() + outer_slots_.size() - 1);
    }
    Status read(int slot, Value& out) const override {
        if (size_t(slot) < own_.size()) {
            out = values_[size_t(slot)];
            return {};
        }
        return outer_->read(outer_slots_[size_t(slot) - own_.size()], out);
    }
    void set(size_t slot, Decimal v) { values_[slot] = Value(v); }
    const std::vector<Value>& values() const { return values_; }
    void set_values(const std::vector<Value>& v) { values_ = v; }
    bool used(size_t slot) const { return std::find(used_.begin(), used_.end(), int(slot)) != used_.end(); }

private:
    std::vector<std::string> own_;  // upper case
    const expr::RecordSource* outer_;
    std::vector<Value> values_;
    mutable std::vector<int> outer_slots_;
    mutable std::vector<int> used_;
};

constexpr size_t kPageNo = 0, kPageTotal = 1, kFirstVariable = 2;

struct CompiledField {
    const Field* field = nullptr;
    std::string where;
    std::optional<expr::Expression> value, when;
};

struct CompiledBand {
    Band* band = nullptr;  // in the document's own layout, so that Auto alignment is settled there
    std::string where;
    std::optional<expr::Expression> when;
    std::vector<CompiledField> fields;
    bool stretches = false;  // a field of it stretches
};

// A band laid out on a record, before it is placed on a page.
struct LaidBand {
    PlacedBand placed;                            // the texts of the fields that do not stretch
    std::vector<std::vector<std::string>> lines;  // per field: the lines of a stretched one
    double height = 0;                            // of the whole band, grown by its lines
};

// A stretch of a band that a page break must not cut: the band's own height, a line.
struct Span {
    double top, bottom;
};

std::vector<Span> spans_of(const LaidBand& laid, const Band& band) {
    std::vector<Span> spans{{0, band.height}};
    for (size_t i = 0; i < band.fields.size(); ++i) {
        const Field& f = band.fields[i];
        for (size_t j = 0; j < laid.lines[i].size(); ++j)
            spans.push_back({f.y + double(j) * f.line_height, f.y + double(j + 1) * f.line_height});
    }
    return spans;
}

bool cuts_through(const std::vector<Span>& spans, double cut) {
    for (const Span& s : spans)
        if (s.top < cut - kEpsilon && s.bottom > cut + kEpsilon) return true;
    return false;
}

// The places below `from` and down to `bottom` where a part of the band might end, top to
// bottom: below a span, and the band's end.
std::vector<double> ends_below(const std::vector<Span>& spans, double end, double from, double bottom) {
    std::vector<double> places;
    for (const Span& s : spans)
        if (s.bottom > from + kEpsilon && s.bottom < end - kEpsilon && s.bottom <= bottom + kEpsilon) places.push_back(s.bottom);
    if (end <= bottom + kEpsilon) places.push_back(end);
    std::sort(places.begin(), places.end());
    return places;
}

// The lowest end within `room` of the part that starts at `from` that cuts through no
// span; `from` when there is none.
double furthest_cut(const std::vector<Span>& spans, double end, double from, double room) {
    auto places = ends_below(spans, end, from, from + room);
    for (auto it = places.rbegin(); it != places.rend(); ++it)
        if (!cuts_through(spans, *it)) return *it;
    return from;
}

// The highest such end, whatever the room.
double nearest_cut(const std::vector<Span>& spans, double end, double from) {
    for (double c : ends_below(spans, end, from, end))
        if (!cuts_through(spans, c)) return c;
    return end;
}

// Where the part after a cut starts: the top of the first line below it; nullopt when
// every line of the band is placed.
std::optional<double> next_top(const std::vector<Span>& spans, double cut) {
    std::optional<double> next;
    for (const Span& s : spans)
        if (s.top >= cut - kEpsilon && (!next || s.top < *next)) next = s.top;
    return next;
}

enum : int { kResetReport = -2, kResetPage = -1 };

struct CompiledVariable {
    Calc calc = Calc::Sum;
    std::optional<expr::Expression> value;
    int reset = kResetReport;  // or a group's index
    Decimal total;
    std::string where;
};

class Builder {
public:
    Builder(const Layout& layout, table::Cursor& cursor, const Context& ctx)
        : cursor_(cursor), ctx_(ctx), current_(cursor), vars_(own_names(layout), ctx.env.variables) {
        doc_.layout = layout;
        doc_.stamp = stamp_band(layout);
        scope_.set_current(&current_);
        scope_.set_variables(&vars_);
        scope_.set_functions(ctx.env.functions);
        if (ctx.env.collation) scope_.set_collation(*ctx.env.collation);
        for (auto& [alias, source] : ctx.aliases) scope_.add_alias(alias, *source);
    }

    Status compile() {
        Layout& l = doc_.layout;
        for (const auto& g : l.groups)
            for (const auto& other : l.groups)
                if (&g != &other && upper(g.name) == upper(other.name)) return fail("", "két csoport neve azonos: " + g.name);
        VEXO_TRY(compile_band(l.title, "title", title_));
        VEXO_TRY(compile_band(l.page_header, "page_header", page_header_));
        VEXO_TRY(compile_band(l.detail, "detail", detail_));
        VEXO_TRY(compile_band(l.page_footer, "page_footer", page_footer_));
        VEXO_TRY(compile_band(l.summary, "summary", summary_));
        VEXO_TRY(compile_band(doc_.stamp, "stamp", stamp_));
        for (size_t i = 0; i < l.groups.size(); ++i) {
            Group& g = l.groups[i];
            std::string where = std::to_string(i + 1) + ". csoport";
            auto key = compile_expr(g.key, where + ", key");
            if (!key) return key.error();
            keys_.push_back(std::move(*key));
            key_values_.emplace_back();
            headers_.emplace_back();
            footers_.emplace_back();
            VEXO_TRY(compile_band(g.header, where + ", header", headers_.back()));
            VEXO_TRY(compile_band(g.footer, where + ", footer", footers_.back()));
        }
        for (size_t i = 0; i < l.variables.size(); ++i) {
            const Variable& v = l.variables[i];
            CompiledVariable cv;
            cv.calc = v.calc;
            cv.where = std::to_string(i + 1) + ". változó (" + v.name + ")";
            // A bare name is a field before it is a variable: the variable could not be read.
            if (cursor_.field_index(v.name) >= 0) return fail(cv.where, "a tábla egyik mezőjének is ez a neve");
            if (v.reset == "page") cv.reset = kResetPage;
            for (size_t g = 0; g < l.groups.size(); ++g)
                if (l.groups[g].name == v.reset) cv.reset = int(g);
            if (v.calc == Calc::Sum) {
                auto e = compile_expr(v.value, cv.where);
                if (!e) return e.error();
                cv.value = std::move(*e);
            }
            variables_.push_back(std::move(cv));
        }
        return {};
    }

    bool uses_page_total() const { return vars_.used(kPageTotal); }

    // Lays the whole report out, every page kept.
    Result<Document> run(int page_total) {
        set_page_total(page_total);
        while (!done_) VEXO_TRY(step());
        for (auto& kept : finished_) doc_.pages.push_back(std::move(kept.second));
        finished_.clear();
        return std::move(doc_);
    }

    // ---- laying out step by step ----
    // A step starts the report (its first page), lays out one record with the group bands
    // its key changes bring, or, at the end, the last footers and the summary. Pages are
    // kept from the page `keep_from` on (counted from 1); the others are laid out only for
    // where they end.
    void set_page_total(int page_total) { vars_.set(kPageTotal, Decimal(page_total)); }
    void set_light(bool light) { light_ = light; }
    void keep_from(int page) { keep_from_ = page; }
    bool done() const { return done_; }
    int page_no() const { return page_no_; }  // the page being laid out (0 before the start)
    std::vector<std::pair<int, Page>>& finished() { return finished_; }
    const Layout& layout() const { return doc_.layout; }
    Document look() const {
        Document d;
        d.layout = doc_.layout;
        d.stamp = doc_.stamp;
        return d;
    }

    Status step() {
        if (done_) return {};
        if (!started_) {
            VEXO_TRY(cursor_.go_top());
            VEXO_TRY(wait_for_rows());  // the first page's bands see the first row
            started_ = true;
            VEXO_TRY(start_page());
            return remember();
        }
        VEXO_TRY(resume());
        VEXO_TRY(wait_for_rows());
        if (cursor_.eof()) {
            if (!first_) {
                VEXO_TRY(cursor_.skip(-1));
                VEXO_TRY(footers(0));
            }
            auto summary = prints(summary_);
            if (!summary) return summary.error();
            if (*summary) {
                VEXO_TRY(ensure(need(BandKind::Summary, -1, summary_)));
                VEXO_TRY(stack(BandKind::Summary, -1, summary_));
            }
            VEXO_TRY(finish_page());
            retire();
            done_ = true;
            return {};
        }
        for (size_t g = 0; g < keys_.size(); ++g) VEXO_TRY(eval(keys_[g], key_values_[g], std::to_string(g + 1) + ". csoport, key"));
        size_t changed = key_values_.size();  // the outermost group that changes
        if (first_) {
            changed = 0;
        } else {
            for (size_t g = 0; g < key_values_.size() && changed == key_values_.size(); ++g)
                if (!(key_values_[g] == previous_[g])) changed = g;
        }
        if (!first_ && changed < key_values_.size()) {
            VEXO_TRY(cursor_.skip(-1));  // footers see the last record of their group
            VEXO_TRY(footers(changed));
            VEXO_TRY(cursor_.skip(1));
        }
        if (changed < key_values_.size()) VEXO_TRY(headers(changed, first_));
        VEXO_TRY(detail());
        previous_ = key_values_;
        first_ = false;
        last_ = cursor_.recno();
        VEXO_TRY(cursor_.skip(1));
        return remember();
    }

    // Where the layout stands between two steps: enough to go on from there later.
    struct State {
        bool started = false, first = true, at_end = false;
        uint32_t recno = 0, last = 0;
        std::vector<Value> previous, variables;
        std::vector<Decimal> totals;
        double y = 0;
        bool body = false;
        int rows_on_page = 0, page_no = 0;
    };

    State state() const {
        State s;
        s.started = started_;
        s.first = first_;
        s.at_end = at_end_;
        s.recno = recno_;
        s.last = last_;
        s.previous = previous_;
        s.variables = vars_.values();
        for (const auto& v : variables_) s.totals.push_back(v.total);
        s.y = y_;
        s.body = body_;
        s.rows_on_page = rows_on_page_;
        s.page_no = page_no_;
        return s;
    }

    // Goes on from a state another builder of the same layout and cursor was in. The page
    // that state stood on is laid out again from there on only for where it ends.
    void restore(const State& s, int page_total) {
        started_ = s.started;
        first_ = s.first;
        at_end_ = s.at_end;
        recno_ = s.recno;
        last_ = s.last;
        previous_ = s.previous;
        vars_.set_values(s.variables);
        set_page_total(page_total);
        for (size_t i = 0; i < variables_.size() && i < s.totals.size(); ++i) variables_[i].total = s.totals[i];
        y_ = s.y;
        body_ = s.body;
        rows_on_page_ = s.rows_on_page;
        page_no_ = s.page_no;
        page_ = Page{};
        done_ = false;
        moved_ = true;
    }

    // Another builder may have moved the cursor since this one's last step.
    void moved() { moved_ = true; }

private:
    static std::vector<std::string> own_names(const Layout& l) {
        std::vector<std::string> n{"_PAGENO", "_PAGETOTAL"};
        for (const auto& v : l.variables) n.push_back(upper(v.name));
        return n;
    }

    static Band stamp_band(const Layout& l) {
        Band b;
        b.present = true;
        b.height = kStampHeight;
        double w = l.page.content_width();
        FontSpec f{l.font.family, std::max(1.0, l.font.size - 1), false, true};
        b.fields.push_back(Field{0, 0, w * 0.65, 0, "", "", "", "", Align::Left, f});
        b.fields.push_back(Field{w * 0.65, 0, w * 0.35, 0, "", "", "", "", Align::Right, f});
        return b;
    }

    // A layout's mistake (Format), or the evaluator's error (Syntax, Eval) with the place
    // of the expression in the layout.
    Error fail(const std::string& where, const std::string& message, ErrorKind kind = ErrorKind::Format) const {
        std::string at = where.empty() ? "" : where + ": ";
        return Error(kind, "A(z) „" + doc_.layout.name + "” jelentés, " + at + message);
    }
    Error fail(const std::string& where, const Error& e) const { return fail(where, e.message, e.kind); }

    Result<expr::Expression> compile_expr(const std::string& text, const std::string& where) {
        auto e = expr::Expression::compile(text, scope_);
        if (!e) return fail(where, e.error());
        return std::move(*e);
    }

    Status compile_band(Band& band, const std::string& where, CompiledBand& cb) {
        cb.band = &band;
        cb.where = where;
        if (!band.present) return {};
        if (!band.print_when.empty()) {
            auto e = compile_expr(band.print_when, where + ", print_when");
            if (!e) return e.error();
            cb.when = std::move(*e);
        }
        if (&band == &doc_.stamp) return {};  // its texts are the context's, not expressions
        for (size_t i = 0; i < band.fields.size(); ++i) {
            CompiledField cf;
            cf.field = &band.fields[i];
            cf.where = where + ", " + std::to_string(i + 1) + ". mező";
            if (!cf.field->value.empty()) {
                auto e = compile_expr(cf.field->value, cf.where);
                if (!e) return e.error();
                cf.value = std::move(*e);
            }
            if (!cf.field->print_when.empty()) {
                auto e = compile_expr(cf.field->print_when, cf.where + ", print_when");
                if (!e) return e.error();
                cf.when = std::move(*e);
            }
            if (cf.field->stretch) {
                if (!measure_) {
                    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                        return fail(cf.where, "a sorokra tördelt szöveghez (stretch) a program ablakos része kell");
                    measure_.emplace(doc_.layout);
                }
                Field& f = band.fields[i];
                f.line_height = measure_->line_height(f.font ? &*f.font : nullptr);
                cb.stretches = true;
            }
            cb.fields.push_back(std::move(cf));
        }
        return {};
    }

    Status eval(const expr::Expression& e, Value& out, const std::string& where) {
        if (auto st = e.evaluate(out); !st.ok()) return fail(where, st.error());
        return {};
    }

    Result<bool> test(const std::optional<expr::Expression>& when, const std::string& where) {
        if (!when) return true;
        auto t = when->test();
        if (!t) return fail(where + ", print_when", t.error());
        return *t;
    }

    Result<bool> prints(const CompiledBand& cb) {
        if (!cb.band->present) return false;
        return test(cb.when, cb.where);
    }

    // The band on the current record: the texts of its fields, the lines of the stretched ones.
    Result<LaidBand> lay(BandKind kind, int group, CompiledBand& cb, bool alternate) {
        LaidBand laid;
        PlacedBand& pb = laid.placed;
        pb.kind = kind;
        pb.group = group;
        pb.alternate = alternate;
        pb.recno = cursor_.eof() ? 0 : cursor_.recno();
        laid.height = cb.band->height;
        if (&cb == &stamp_) {
            pb.texts = {ctx_.komnyomtat, ctx_.datnyomtat};
            return laid;
        }
        pb.texts.reserve(cb.fields.size());
        laid.lines.resize(cb.fields.size());
        for (size_t i = 0; i < cb.fields.size(); ++i) {
            CompiledField& cf = cb.fields[i];
            Field& f = cb.band->fields[i];
            // Where pages end does not depend on what a field of fixed height shows; only
            // its alignment waits for the first value.
            if (light() && !f.stretch && (f.align != Align::Auto || !cf.value)) {
                pb.texts.emplace_back();
                continue;
            }
            std::string text;
            auto shown = test(cf.when, cf.where);
            if (!shown) return shown.error();
            if (*shown && !cf.value) {
                text = f.text;
            } else if (*shown) {
                VEXO_TRY(eval(*cf.value, scratch_, cf.where));
                if (f.align == Align::Auto && !scratch_.is_null())
                    f.align = scratch_.is_numeric() ? Align::Right : Align::Left;
                if (f.format.empty()) {
                    text = expr::plain_text(scratch_);
                } else {
                    auto t = expr::transform(scratch_, f.format);
                    if (!t) return fail(cf.where, t.error());
                    text = std::move(*t);
                }
                // A printed number reads as Hungarian writes it: "16,00 %".
                if (scratch_.is_numeric()) text = expr::hungarian_number(text);
            }
            if (!f.stretch) {
                pb.texts.push_back(trim(text));
                continue;
            }
            pb.texts.emplace_back();
            laid.lines[i] = measure_->wrap(text, f.font ? &*f.font : nullptr, f.width);
            const double lines = double(laid.lines[i].size()) * f.line_height;
            const double own = f.height > 0 ? f.height : cb.band->height - f.y;
            laid.height = std::max({laid.height, cb.band->height + lines - own, f.y + lines});
        }
        return laid;
    }

    // Places a band whole at the height `y` (the page footer).
    Status place(BandKind kind, int group, CompiledBand& cb, double y) {
        auto laid = lay(kind, group, cb, false);
        if (!laid) return laid.error();
        laid->placed.y = y;
        laid->placed.height = cb.band->height;
        page_.bands.push_back(std::move(laid->placed));
        return {};
    }

    // What of the band must fit on a page for it to start there: all of it, or the first
    // part of a band that stretches.
    Result<double> need(BandKind kind, int group, CompiledBand& cb) {
        if (!cb.stretches) return cb.band->height;
        auto laid = lay(kind, group, cb, false);
        if (!laid) return laid.error();
        return nearest_cut(spans_of(*laid, *cb.band), laid->height, 0);
    }

    // Places a band at the current height and moves below it; a band that stretches goes
    // on over as many pages as its lines need.
    Status stack(BandKind kind, int group, CompiledBand& cb, bool alternate = false) {
        auto laid = lay(kind, group, cb, alternate);
        if (!laid) return laid.error();
        if (!cb.stretches) {
            laid->placed.y = y_;
            laid->placed.height = cb.band->height;
            page_.bands.push_back(std::move(laid->placed));
            y_ += cb.band->height;
            return {};
        }
        const Band& band = *cb.band;
        const std::vector<Span> spans = spans_of(*laid, band);
        for (double from = 0;;) {
            double cut = furthest_cut(spans, laid->height, from, limit() - y_);
            if (cut <= from && body_) {
                VEXO_TRY(new_page());
                continue;
            }
            if (cut <= from) cut = nearest_cut(spans, laid->height, from);  // too high for any page
            page_.bands.push_back(part(*laid, band, from, cut));
            y_ += cut - from;
            body_ = true;
            auto next = next_top(spans, cut);
            if (!next) return {};
            from = *next;
            VEXO_TRY(new_page());
        }
    }

    // The part of a laid-out band from `from` to `cut` on the current page: on the first
    // part every field, on the others only the further lines of the stretched ones.
    PlacedBand part(const LaidBand& laid, const Band& band, double from, double cut) const {
        PlacedBand pb = laid.placed;
        pb.y = y_;
        pb.from = from;
        pb.height = cut - from;
        pb.first_line.assign(band.fields.size(), 0);
        for (size_t i = 0; i < band.fields.size(); ++i) {
            const Field& f = band.fields[i];
            if (!f.stretch) {
                if (from > 0) pb.texts[i].clear();
                continue;
            }
            const auto& lines = laid.lines[i];
            std::string& shown = pb.texts[i];
            bool any = false;
            for (size_t j = 0; j < lines.size(); ++j) {
                double top = f.y + double(j) * f.line_height;
                if (top < from - kEpsilon || top + f.line_height > cut + kEpsilon) continue;
                if (!any) pb.first_line[i] = int(j);
                shown += (any ? "\n" : "") + lines[j];
                any = true;
            }
        }
        return pb;
    }

    // The same for a band of the page's top, when its condition holds.
    Status stack_when(BandKind kind, CompiledBand& cb) {
        auto p = prints(cb);
        if (!p) return p.error();
        return *p ? stack(kind, -1, cb) : Status{};
    }

    double limit() const {
        const Layout& l = doc_.layout;
        return l.page.height - l.page.margin_bottom - (l.page_footer.present ? l.page_footer.height : 0);
    }

    Status start_page() {
        const Layout& l = doc_.layout;
        retire();
        ++page_no_;
        vars_.set(kPageNo, Decimal(int64_t(page_no_)));
        for (size_t i = 0; i < variables_.size(); ++i)
            if (variables_[i].reset == kResetPage) reset(i);
        y_ = l.page.margin_top;
        body_ = false;
        rows_on_page_ = 0;
        if (l.stamp && (!ctx_.komnyomtat.empty() || !ctx_.datnyomtat.empty())) VEXO_TRY(stack(BandKind::Stamp, -1, stamp_));
        if (page_no_ == 1) VEXO_TRY(stack_when(BandKind::Title, title_));
        return stack_when(BandKind::PageHeader, page_header_);
    }

    Status finish_page() {
        const Layout& l = doc_.layout;
        if (light()) return {};  // the footer stands at the foot: nothing below depends on it
        auto p = prints(page_footer_);
        if (!p) return p.error();
        if (!*p) return {};
        return place(BandKind::PageFooter, -1, page_footer_, l.page.height - l.page.margin_bottom - l.page_footer.height);
    }

    Status new_page() {
        VEXO_TRY(finish_page());
        return start_page();
    }

    // Room for `height` more on this page, or a new page. A page with nothing but its
    // header bands takes the band even when it is too high for it.
    Status ensure(double height) {
        if (y_ + height > limit() + kEpsilon && body_) VEXO_TRY(new_page());
        return {};
    }
    Status ensure(const Result<double>& height) {
        if (!height) return height.error();
        return ensure(*height);
    }

    void reset(size_t v) { vars_.set(kFirstVariable + v, variables_[v].total = Decimal(0)); }

    Status footers(size_t from) {
        for (size_t g = keys_.size(); g-- > from;) {
            CompiledBand& f = footers_[g];
            auto p = prints(f);
            if (!p) return p.error();
            if (!*p) continue;
            VEXO_TRY(ensure(need(BandKind::GroupFooter, int(g), f)));
            VEXO_TRY(stack(BandKind::GroupFooter, int(g), f));
            body_ = true;
        }
        return {};
    }

    Status headers(size_t from, bool first) {
        bool page_break = false;
        for (size_t g = from; g < keys_.size(); ++g) page_break = page_break || doc_.layout.groups[g].new_page;
        if (page_break && !first && body_) VEXO_TRY(new_page());
        for (size_t g = from; g < keys_.size(); ++g)
            for (size_t i = 0; i < variables_.size(); ++i)
                if (variables_[i].reset == int(g)) reset(i);
        // The headers go together with the first detail row.
        auto row = need(BandKind::Detail, -1, detail_);
        if (!row) return row.error();
        double together = *row;
        std::vector<size_t> shown;
        for (size_t g = from; g < keys_.size(); ++g) {
            auto p = prints(headers_[g]);
            if (!p) return p.error();
            if (!*p) continue;
            shown.push_back(g);
            auto header = need(BandKind::GroupHeader, int(g), headers_[g]);
            if (!header) return header.error();
            together += *header;
        }
        VEXO_TRY(ensure(together));
        for (size_t g : shown) {
            VEXO_TRY(stack(BandKind::GroupHeader, int(g), headers_[g]));
            body_ = true;
        }
        return {};
    }

    Status detail() {
        auto printed = prints(detail_);
        if (!printed) return printed.error();
        if (*printed) VEXO_TRY(ensure(need(BandKind::Detail, -1, detail_)));
        for (size_t i = 0; i < variables_.size(); ++i) {
            CompiledVariable& v = variables_[i];
            if (v.calc == Calc::Count) {
                v.total += Decimal(1);
            } else {
                VEXO_TRY(eval(*v.value, scratch_, v.where));
                if (scratch_.is_numeric()) v.total += scratch_.as_decimal();
                else if (!scratch_.is_null()) return fail(v.where, "az összegzett érték nem szám", ErrorKind::Eval);
            }
            vars_.set(kFirstVariable + i, v.total);
        }
        if (!*printed) return {};
        VEXO_TRY(stack(BandKind::Detail, -1, detail_, ctx_.hcsiknyomtat && rows_on_page_ % 2 == 1));
        body_ = true;
        ++rows_on_page_;
        return {};
    }

    // Notes where the cursor stands after a step, so that the next step finds it again.
    Status remember() {
        at_end_ = cursor_.eof();
        recno_ = at_end_ ? 0 : cursor_.recno();
        moved_ = false;
        return {};
    }

    Status resume() {
        if (!moved_) return {};
        moved_ = false;
        if (!at_end_) return cursor_.go_to(recno_);
        // Rows made since stand after the last one laid out.
        if (ctx_.more_rows) return after_last();
        VEXO_TRY(cursor_.go_bottom());
        return cursor_.skip(1);
    }

    // At the end of the rows made so far, the next ones are asked for.
    Status wait_for_rows() {
        while (cursor_.eof() && ctx_.more_rows) {
            auto more = ctx_.more_rows();
            if (!more) return more.error();
            if (!*more) break;
            VEXO_TRY(after_last());
        }
        return {};
    }

    // To the row after the last one laid out (the first row when none was).
    Status after_last() {
        if (last_ == 0) return cursor_.go_top();
        VEXO_TRY(cursor_.go_to(last_));
        return cursor_.skip(1);
    }

    bool light() const { return light_ || page_no_ < keep_from_; }

    // The page laid out so far goes to the finished ones when it is kept.
    void retire() {
        if (!light_ && page_no_ >= keep_from_ && page_no_ > 0) finished_.emplace_back(page_no_, std::move(page_));
        page_ = Page{};
    }

    table::Cursor& cursor_;
    const Context& ctx_;
    tableexpr::CursorSource current_;
    ReportVariables vars_;
    expr::Scope scope_;
    Document doc_;
    CompiledBand title_, page_header_, detail_, page_footer_, summary_, stamp_;
    std::vector<CompiledBand> headers_, footers_;
    std::vector<expr::Expression> keys_;
    std::vector<CompiledVariable> variables_;
    Value scratch_;
    std::optional<TextMeasure> measure_;  // when a field stretches
    double y_ = 0;
    bool body_ = false;
    int rows_on_page_ = 0;
    // The step-by-step state.
    Page page_;                                    // the page being laid out
    std::vector<std::pair<int, Page>> finished_;   // kept pages by number, not yet taken
    int page_no_ = 0, keep_from_ = 1;
    bool light_ = false;                           // only where pages end: no texts but the stretched ones
    bool started_ = false, done_ = false, first_ = true;
    bool at_end_ = false, moved_ = false;
    uint32_t recno_ = 0;
    uint32_t last_ = 0;  // the row last laid out as a detail
    std::vector<Value> key_values_, previous_;
};

}  // namespace

const Band& Document::band(const PlacedBand& b) const {
    switch (b.kind) {
        case BandKind::Stamp: return stamp;
        case BandKind::Title: return layout.title;
        case BandKind::PageHeader: return layout.page_header;
        case BandKind::GroupHeader: return layout.groups[size_t(b.group)].header;
        case BandKind::Detail: return layout.detail;
        case BandKind::GroupFooter: return layout.groups[size_t(b.group)].footer;
        case BandKind::PageFooter: return layout.page_footer;
        case BandKind::Summary: return layout.summary;
    }
    return layout.detail;
}

struct Pages::Impl {
    Impl(const Layout& l, table::Cursor& c, const Context& x) : layout(l), cursor(c), ctx(x) {}

    Layout layout;
    table::Cursor& cursor;
    const Context& ctx;
    Document look;                        // layout and stamp band, alignments as settled so far
    std::unique_ptr<Builder> counter;     // the first pass: where pages end
    std::vector<Builder::State> starts;   // per page: the state before the step that starts it
    bool total = false;                   // the layout prints _pagetotal
    std::unique_ptr<Builder> reader;      // lays out the pages asked for, with their texts
    int reader_total = -1;
    std::map<int, Page> kept;             // by index
    std::deque<int> order;                // of kept pages, oldest first
    static constexpr size_t kKept = 8;

    bool complete() const { return counter->done(); }
    int total_now() const { return total ? int(starts.size()) : 0; }

    Result<std::unique_ptr<Builder>> builder() {
        auto b = std::make_unique<Builder>(counter ? counter->layout() : layout, cursor, ctx);
        VEXO_TRY(b->compile());
        return b;
    }

    // Counts on for about `budget` (zero: no limit), or until `pages` are known.
    Status count(std::chrono::milliseconds budget, size_t pages = SIZE_MAX) {
        if (counter->done()) return {};
        const auto until = std::chrono::steady_clock::now() + budget;
        counter->moved();
        for (int n = 1; !counter->done(); ++n) {
            Builder::State before = counter->state();
            const int was = counter->page_no();
            if (auto st = counter->step(); !st.ok()) return st;
            for (int p = was + 1; p <= counter->page_no(); ++p) starts.push_back(before);
            if (starts.size() >= pages) break;
            if (budget.count() > 0 && n % 32 == 0 && std::chrono::steady_clock::now() >= until) break;
        }
        look.layout = counter->layout();
        if (counter->done() && total) {  // laid out with a count that was not the last one
            kept.clear();
            order.clear();
            reader.reset();
        }
        return {};
    }

    void keep(int index, Page page) {
        if (kept.count(index)) return;
        kept.emplace(index, std::move(page));
        order.push_back(index);
        while (order.size() > kKept) {
            kept.erase(order.front());
            order.pop_front();
        }
    }

    Result<const Page*> page(int index) {
        if (index < 0) return nullptr;
        if (auto it = kept.find(index); it != kept.end()) return &it->second;
        if (!complete() && int(starts.size()) <= index) VEXO_TRY(count(std::chrono::milliseconds(0), size_t(index) + 1));
        if (int(starts.size()) <= index) return nullptr;
        const int number = index + 1, page_total = total_now();
        // The reader goes on when it stands on this page; else it starts where the page starts.
        if (!reader || reader_total != page_total || reader->done() || reader->page_no() != number) {
            auto b = builder();
            if (!b) return b.error();
            reader = std::move(*b);
            reader->restore(starts[size_t(index)], page_total);
            reader_total = page_total;
        }
        reader->keep_from(number);
        reader->moved();
        Status st;
        while (st.ok() && !reader->done() && reader->page_no() <= number) st = reader->step();
        if (!st.ok()) {
            reader.reset();
            return st.error();
        }
        for (auto& [n, p] : reader->finished()) keep(n - 1, std::move(p));
        reader->finished().clear();
        if (auto it = kept.find(index); it != kept.end()) return &it->second;
        return Error(ErrorKind::Invalid, "A(z) „" + layout.name + "” jelentés " + std::to_string(number) + ". oldala nem állt össze.");
    }
};

Pages::Pages(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Pages::~Pages() = default;

Result<std::unique_ptr<Pages>> Pages::open(const Layout& layout, table::Cursor& cursor, const Context& context) {
    auto impl = std::make_unique<Impl>(layout, cursor, context);
    auto counter = impl->builder();
    if (!counter) return counter.error();
    impl->counter = std::move(*counter);
    impl->counter->set_light(true);
    impl->total = impl->counter->uses_page_total();
    impl->look = impl->counter->look();
    return std::unique_ptr<Pages>(new Pages(std::move(impl)));
}

const Document& Pages::document() const { return impl_->look; }
Status Pages::count(std::chrono::milliseconds budget) { return impl_->count(budget); }
int Pages::counted() const { return int(impl_->starts.size()); }
bool Pages::complete() const { return impl_->complete(); }
bool Pages::shows_total() const { return impl_->total; }
Result<const Page*> Pages::page(int index) { return impl_->page(index); }

Result<Document> build_document(const Layout& layout, table::Cursor& cursor, const Context& context) {
    // The page count is known once the report is laid out; a layout that prints it is laid
    // out again with the count (what the bands take does not depend on it, so the pages
    // stay the same).
    int page_total = 0;
    for (int pass = 0;; ++pass) {
        Builder b(layout, cursor, context);
        VEXO_TRY(b.compile());
        auto doc = b.run(page_total);
        if (!doc) return doc.error();
        if (!b.uses_page_total() || int(doc->pages.size()) == page_total || pass == 2) return doc;
        page_total = int(doc->pages.size());
    }
}

}  // namespace vexo::report
