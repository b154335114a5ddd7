// The App owns all program state: one struct per subsystem, and the host's
// screen and services. Every operation is a free function taking the App.
#pragma once

#include "platform/host.h"
#include "platform/screen.h"
#include "platform/strip.h"
#include "state/analysis_state.h"
#include "state/calculator_state.h"
#include "state/catalogue.h"
#include "state/chart_state.h"
#include "state/editor_state.h"
#include "state/measured_load.h"
#include "state/network.h"
#include "state/network_history.h"
#include "state/readout_state.h"
#include "state/shell_state.h"
#include "state/strip_state.h"

struct App {
  explicit App(platform::Host& host);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Host& host;
  platform::Screen screen;
  platform::Strip strip;  // the rows below the screen (shell/strip_view draws them)
  shell::StripState stripState;
  shell::ShellState shell;
  shell::Catalogue msg;
  model::Network net;
  chart::ChartState chart;
  chart::ReadoutState readout;
  chart::MeasuredLoad load;
  model::EditorState editor;
  calculator::CalculatorState calc;
  analysis::AnalysisState analysis;
  shell::NetworkHistory history;  // undo and redo of the network's inputs
};
