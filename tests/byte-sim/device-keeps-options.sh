#!/usr/bin/env bash
# Device options given once are stored on the device: a later run with the same --device and no
# options has the same screen and appearance.
#
#   device-keeps-options.sh BYTE_SIM
set -uo pipefail
byte_sim=$1
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
"$byte_sim" --device "$device" --screen 414x896 --appearance dark run /dev/null >/dev/null || exit 1
output=$("$byte_sim" --device "$device" run "$(dirname "$0")/appearance.scenario" 2>&1) || exit 1
printf '%s\n' "$output"
failed=0
grep -q '^    window (0, 0, 414 × 896)$' <<<"$output" || { echo "the screen was not kept"; failed=1; }
grep -q 'footer 0 .*background #242626' <<<"$output" || { echo "the appearance was not kept"; failed=1; }
exit $failed
