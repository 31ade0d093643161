#pragma once

// velmo-scores, from its command line to its exit status.
int scores_main(int argc, char** argv);
