# Sourced by the window checks: types the README's first network into the
# window once the language is chosen (Z0 50 ohm, 145 MHz, a 10 ohm load, a
# series L and a parallel C). The sourcing script defines xdo, xdotool that
# fails the check when it cannot act.
# shellcheck shell=bash
type_readme_network() {
  xdo type --delay 30 ' 50'
  xdo key Return
  xdo type --delay 30 145
  xdo key Return
  xdo type --delay 30 II10
  xdo key Return
  xdo type --delay 30 X0
  xdo key Return
  xdo key F8
  xdo type --delay 30 L0.022
  xdo key Return
  xdo type S
  xdo key F8
  xdo type --delay 30 C43.9
  xdo key Return
  xdo type P
}
