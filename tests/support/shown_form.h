#pragma once

#include <memory>
#include <optional>

#include <QTest>

#include "support/form_probe.h"
#include "support/scripted_draws.h"
#include "window/random_source.h"

// The window as the program shows it, drawing from scripted draws (a real generator while none
// are scripted): what a test fixture opens in init() and closes in cleanup().
class ShownForm {
public:
    // Returns whether the window came up on the screen.
    bool open() {
        form_ = std::make_unique<TForm1>(random_);
        probe_.emplace(TForm1Probe{*form_});
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get());
    }
    void close() {
        probe_.reset();
        form_.reset();
    }

    TForm1& form() const { return *form_; }
    const TForm1Probe& probe() const { return *probe_; }
    ScriptedDraws& draws() { return draws_; }

private:
    ScriptedDraws draws_;
    RandomSourceFor<ScriptedDraws> random_{draws_};
    std::unique_ptr<TForm1> form_;
    std::optional<TForm1Probe> probe_;
};
