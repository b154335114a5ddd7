// The App owns all program state: one struct per subsystem, and the host's
// screen and services. Every operation is a free function taking the App.
#pragma once

#include "analysis/analysis_state.h"
#include "calculator/calculator_state.h"
#include "chart/chart_state.h"
#include "chart/readout_state.h"
#include "model/editor_state.h"
#include "model/network.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "shell/catalogue.h"
#include "shell/shell_state.h"

struct App {
  explicit App(platform::Host& host);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Host& host;
  platform::Screen screen;
  shell::ShellState shell;
  shell::Catalogue msg;
  model::Network net;
  chart::ChartState chart;
  chart::ReadoutState readout;
  model::EditorState editor;
  calculator::CalculatorState calc;
  analysis::AnalysisState analysis;
};
