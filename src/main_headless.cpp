// velmora-headless: the program on the headless back end, driven by a key
// script, writing the screen, its text, the state and the printer bytes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/captures.h"
#include "shell/headless_runner.h"
#include "shell/state_json.h"
#include "shell/strip_view.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-headless [--dir DIR] (--keys FILE | --keys-text TEXT)\n"
    "                        [--screen OUT.png] [--text OUT.txt] [--state OUT.json]\n"
    "                        [--printer OUT.prn] [--print-preview OUT.png]\n"
    "                        [--max-seconds N] [--load FILE.s1p]\n"
    "                        [--strip OUT.png] [--strip-text OUT.txt]\n";

// Binary mode keeps printer bytes and line ends unchanged. A path that cannot be opened makes the
// insertion fail too, so the stream's final state covers both.
bool writeText(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  shell::RunOptions options;
  std::string screenPath, textPath, statePath, printerPath, previewPath, stripPath, stripTextPath;
  bool haveKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "velmora-headless: " << arg << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--dir") {
      options.dir = value();
    } else if (arg == "--keys") {
      const std::string path = value();
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::cerr << "velmora-headless: cannot read key script " << path << "\n";
        return 2;
      }
      std::ostringstream text;
      text << in.rdbuf();
      options.keys = text.str();
      haveKeys = true;
    } else if (arg == "--keys-text") {
      options.keys = value();
      haveKeys = true;
    } else if (arg == "--load") {
      options.loadFile = value();
    } else if (arg == "--screen") {
      screenPath = value();
    } else if (arg == "--strip") {
      stripPath = value();
    } else if (arg == "--strip-text") {
      stripTextPath = value();
    } else if (arg == "--text") {
      textPath = value();
    } else if (arg == "--state") {
      statePath = value();
    } else if (arg == "--printer") {
      printerPath = value();
    } else if (arg == "--print-preview") {
      previewPath = value();
    } else if (arg == "--max-seconds") {
      const std::string v = value();
      char* end = nullptr;
      options.maxSeconds = std::strtod(v.c_str(), &end);
      if (!end || *end != '\0' || !(options.maxSeconds >= 0)) {
        std::cerr << "velmora-headless: --max-seconds takes a number of seconds\n";
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "velmora-headless: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  if (!haveKeys) {
    std::cerr << kUsage;
    return 2;
  }

  const auto run = shell::runHeadless(options);
  if (!run->error.empty()) {
    std::cerr << "velmora-headless: " << run->error << "\n";
    return 2;
  }
  bool ok = true;
  if (!screenPath.empty()) ok &= platform::headless::writeScreenPng(run->app.screen, screenPath);
  if (!textPath.empty()) ok &= writeText(textPath, run->text());
  if (!stripTextPath.empty()) ok &= writeText(stripTextPath, run->stripText());
  if (!stripPath.empty()) {
    shell::drawStrip(run->app);
    ok &= platform::headless::writeFramePng(platform::headless::frameOf(run->app.strip, run->app.screen), stripPath);
  }
  if (!statePath.empty()) ok &= writeText(statePath, shell::stateJson(run->app));
  if (!printerPath.empty()) {
    const auto& bytes = run->host.printerBytes();
    ok &= writeText(printerPath, std::string(bytes.begin(), bytes.end()));
  }
  if (!previewPath.empty()) {
    // The page of the last hardcopy; no file when nothing was printed.
    const auto& png = run->host.lastPrintPreview();
    if (!png.empty()) ok &= writeText(previewPath, std::string(png.begin(), png.end()));
  }
  std::cout << run->summary() << "\n";
  if (!ok) {
    std::cerr << "velmora-headless: could not write every output\n";
    return 1;
  }
  return 0;
}
