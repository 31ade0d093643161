#!/usr/bin/env bash
# Installs the tools the browser's tests need that are missing: Debian's chromium, and Debian's
# npm where there is no npm (Debian's nodejs comes without it; a Node.js from elsewhere that has
# its own npm is left as it is).
#   scripts/web-tools.sh            installs what is missing
#   scripts/web-tools.sh --missing  only names it, one a line
set -euo pipefail

wanted=()
command -v chromium >/dev/null || wanted+=(chromium)
command -v npm >/dev/null || wanted+=(npm)

if [ "${1:-}" = --missing ]; then
  if [ ${#wanted[@]} -gt 0 ]; then
    printf '%s\n' "${wanted[@]}"
  fi
  exit 0
fi
if [ ${#wanted[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "Installing: ${wanted[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q "${wanted[@]}"
fi
