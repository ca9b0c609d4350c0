Feature: F
  Scenario: S
    Given x
