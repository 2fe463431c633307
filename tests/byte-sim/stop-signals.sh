#!/usr/bin/env bash
# A run stopped by Ctrl-C (SIGINT) or SIGTERM removes its temporary device folder, as a run that
# ends by itself does, and ends with status 128 + the signal's number.
#
#   stop-signals.sh BYTE_SIM
set -uo pipefail
byte_sim=$1
failed=0
for signal in INT TERM; do
  temp=$(mktemp -d)
  scenario="$temp/long.scenario"
  printf 'wait 60\n' >"$scenario"
  mkdir "$temp/tmp"
  # A background job ignores SIGINT unless job control is on: set -m gives it the default.
  set -m
  TMPDIR="$temp/tmp" "$byte_sim" run "$scenario" >"$temp/out" 2>&1 &
  pid=$!
  set +m
  # Wait (up to 20 s) until the run has made its device and is playing the scenario.
  for _ in $(seq 200); do
    grep -q '> wait 60' "$temp/out" && break
    sleep 0.1
  done
  made=$(ls "$temp/tmp")
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  left=$(ls "$temp/tmp")
  want=$((128 + $(kill -l "$signal")))
  if [[ -z $made ]]; then
    echo "SIG$signal: the run made no temporary device"; cat "$temp/out"; failed=1
  elif [[ -n $left ]]; then
    echo "SIG$signal: left behind: $left"; failed=1
  elif [[ $status -ne $want ]]; then
    echo "SIG$signal: exit status $status, wanted $want"; failed=1
  else
    echo "SIG$signal: $made removed, exit status $status"
  fi
  rm -rf "$temp"
done
exit $failed
