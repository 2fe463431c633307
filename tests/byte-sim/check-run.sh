#!/usr/bin/env bash
# Runs a command and checks how it ends: its exit status and what it prints.
#
#   check-run.sh STATUS [-i INPUT] [-e PATTERN]... [-n PATTERN]... -- COMMAND...
#
# STATUS is the exit status wanted. -i feeds INPUT to standard input (else nothing). Each -e
# PATTERN (Perl syntax, matched against the whole output, standard error included, so that
# [\s\S]* spans lines) must be found; each -n PATTERN must not.
set -uo pipefail
want=$1
shift
input=/dev/null
found=()
absent=()
while [[ $# -gt 0 && $1 != -- ]]; do
  case $1 in
    -i) input=$2 ;;
    -e) found+=("$2") ;;
    -n) absent+=("$2") ;;
    *) echo "check-run.sh: unknown argument $1" >&2; exit 99 ;;
  esac
  shift 2
done
shift
output=$("$@" <"$input" 2>&1)
status=$?
printf '%s\n' "$output"
failed=0
if [[ $status -ne $want ]]; then
  echo "check-run.sh: exit status $status, wanted $want"
  failed=1
fi
for pattern in "${found[@]+"${found[@]}"}"; do
  if ! printf '%s\n' "$output" | grep -Pzq -- "$pattern"; then
    echo "check-run.sh: not found: $pattern"
    failed=1
  fi
done
for pattern in "${absent[@]+"${absent[@]}"}"; do
  if printf '%s\n' "$output" | grep -Pzq -- "$pattern"; then
    echo "check-run.sh: found, but should not be: $pattern"
    failed=1
  fi
done
exit $failed
