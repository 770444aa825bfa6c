#!/usr/bin/env bash
# Unpacks Debian's TinyXML source, with its security patches applied, as a new directory.
# Needs dpkg-dev but not root: apt is given source lists of its own, derived from the machine's.
# Usage: fetch-tinyxml.sh DIRECTORY
set -euo pipefail

destination=$(realpath --canonicalize-missing "$1")
work=$(mktemp --directory)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p lists/partial cache

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt-get indextargets --no-release-info --format 'deb-src $(REPO_URI) $(RELEASE) main' \
    'Created-By: Packages' 'Component: main' | grep " $codename" | sort -u >sources.list

apt=(apt-get -qq -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=-
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update
"${apt[@]}" source --download-only tinyxml
dpkg-source --no-check --extract tinyxml_*.dsc source # apt has verified the files

mkdir -p "$(dirname "$destination")"
mv --no-target-directory source "$destination"
