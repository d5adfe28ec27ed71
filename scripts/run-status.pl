#!/usr/bin/env perl
# Runs a command and writes how it ended to STATUS_FILE, as the raw wait
# status tells it: "exit N" or "signal N". A shell only sees a number, in
# which an exit code above 128 and a death by a signal look alike.
#   run-status.pl STATUS_FILE COMMAND [ARGS...]
# COMMAND is looked up on PATH. TERM, INT and HUP sent to this wrapper go on
# to the command. Its own exit code is the command's, or 128 + N after
# signal N.
use strict;
use warnings;
use POSIX ();

@ARGV >= 2 or die "usage: $0 STATUS_FILE COMMAND [ARGS...]\n";
my $status_file = shift @ARGV;

my $pid = fork();
defined $pid or die "run-status.pl: cannot fork: $!\n";
if ($pid == 0) {
  exec { $ARGV[0] } @ARGV or print STDERR "run-status.pl: cannot run $ARGV[0]: $!\n";
  POSIX::_exit(127);
}
for my $name (qw(TERM INT HUP)) {
  $SIG{$name} = sub { kill $name, $pid };
}

# Perl restarts the wait after a handler has run.
waitpid($pid, 0) == $pid or die "run-status.pl: lost $ARGV[0]: $!\n";
my $raw = $?;
my ($how, $number) = POSIX::WIFSIGNALED($raw) ? ('signal', POSIX::WTERMSIG($raw)) : ('exit', POSIX::WEXITSTATUS($raw));

open(my $status, '>', $status_file) or die "run-status.pl: cannot write $status_file: $!\n";
print $status "$how $number\n";
close($status) or die "run-status.pl: cannot write $status_file: $!\n";
exit($how eq 'signal' ? 128 + $number : $number);
