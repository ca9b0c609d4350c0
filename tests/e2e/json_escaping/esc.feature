Feature: E
  Scenario: S
    Given <name> & "x"
