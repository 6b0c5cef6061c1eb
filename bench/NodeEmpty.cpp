// An empty node program built with the tool's link options: its run time
// is node's own start-up, which scripts/bench.sh takes from a whole run of
// montegura-cli.js to report the tool's share.
int main() { return 0; }
