#!/bin/sh
# Stands in for the game in the launcher's tests: tells where it was started.
echo "played in $(pwd -P)"
