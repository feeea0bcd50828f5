#!/usr/bin/env bash
# Installs what building, running and testing the editor needs on Debian 12,
# and the packages named as arguments. Does nothing when everything is there
# already. Never removes a package: where one of them would take the place of
# one that is installed, it stops with apt's message instead.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev libxcb1-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth imagemagick "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
fi
