#pragma once

#include <QMainWindow>

#include "model/bands.h"
#include "model/population.h"
#include "window/accessibility/change_announcer.h"
#include "random_source.h"
#include "ui_main.h"

class BubbleSeries;
class PieSeries;

// The program's one window: the economy, its two charts and the four commands.
class TForm1 : public QMainWindow, private Ui::TForm1 {
    Q_OBJECT

public:
    static constexpr int StepsPerFrame = 11;

    // Every random number the window uses comes from `random`.
    explicit TForm1(RandomSource& random = processRandomSource(), QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(QObject* sender);
    void Run1Click(QObject* sender);
    void Stop1Click(QObject* sender);
    void Step1Click(QObject* sender);
    void Step201Click(QObject* sender);

    void ExchangeStep();
    void UpdateCharts();
    // 11 exchange steps and a refresh, any error shown; returns whether it went without one.
    bool runPass();
    void connectCommand(QAction* item, void (TForm1::*handler)(QObject*));

    RandomSource& random_;
    BubbleSeries* Series1;
    PieSeries* Series2;

    wealth::Holdings FWealth{};
    std::int32_t FStep = 0;
    bool FRunning = false;
    std::array<QString, wealth::BandCount> FBandLabels;

    // Nested runs share one loop: it stands for this many runs, and an error ends only one of them.
    int runDepth_ = 0;
    bool closeRequested_ = false;
    ChangeAnnouncer announcer_;

    friend struct TForm1Probe;
};
